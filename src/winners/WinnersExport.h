#pragma once

#include <QString>

class QWidget;

// The Export command both winners windows share: the template check, the save dialog, the
// workbook written by the reporting library, and the box that says where it went.
namespace WinnersExport {

// Where the save dialog starts: the desktop, or the documents folder when there is no
// desktop folder, or the home folder when there is neither.
QString SaveFolder();

// Writes the rows of the statement to a workbook the operator names, then opens it. With
// pictures, the statement's last column is the picture file shown beside each row.
void ExportWinners(QWidget *window, const QString &statement, bool pictures);

}
