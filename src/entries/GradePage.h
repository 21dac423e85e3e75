#pragma once

#include <QWidget>

class QLabel;
class QTableView;
class RecordNavigator;
class RowidTableModel;

// The "Grade of Prizes" page: the grid of prize grades and its navigator.
class GradePage : public QWidget
{
    Q_OBJECT
public:
    explicit GradePage(QWidget *parent = nullptr);

    // Opens the view of the grades; it lives as long as the dialog.
    void OpenGradeView();
    // True while the grid holds an edit or insert that is not posted.
    bool HasPendingChanges() const;
    // Posts it; on a refusal the store's message has been shown and false comes back.
    bool PostPending();

    QLabel *bsSkinStdLabel3 = nullptr;
    RecordNavigator *bsSkinDBNavigator1 = nullptr;
    QTableView *bsSkinDBGrid1 = nullptr;

private:
    RowidTableModel *m_gradeTable = nullptr;
};
