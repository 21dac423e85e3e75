#pragma once

#include "platform/pictures/SlotPictures.h"

#include <QStringList>
#include <QWidget>

class PictureBox;
class PhotoImport;
struct PhotoFileOutcome;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QSqlTableModel;
class QTableView;
class QToolButton;
class RecordNavigator;

// The "Photo Options" page: the photo folder and its import, the photo list with its
// navigator and preview, and the count line. The display settings the dialog loads and saves
// are handed in and placed in the page's band. Lives on the window thread.
class PhotoPage : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoPage(QWidget *settingsControls, QWidget *parent = nullptr);
    ~PhotoPage() override;

    // Opens the photo view; the first row becomes current and is previewed.
    void OpenPhotoView();
    // True while an import run is going on; the dialog's commands must not start then.
    bool ImportRunning() const { return m_import != nullptr; }

    void bsSkinSpeedButton2Click();
    void bsSkinButton5Click();
    void bsSkinButton7Click();
    void ShowCurrentPhoto();

    // How long one resizer run may take before the picture stays uncompressed.
    void setResizerTimeLimit(int milliseconds) { m_resizerTimeLimitMs = milliseconds; }
    // The progress of the import under way, or null.
    QProgressDialog *importProgress() const;

    QLineEdit *bsSkinEditPhotoPath = nullptr;
    QToolButton *bsSkinSpeedButton2 = nullptr;
    QPushButton *bsSkinButton5 = nullptr;
    QPushButton *bsSkinButton7 = nullptr;
    QCheckBox *bsSkinCheckRadioBoxAutoCompress = nullptr;
    RecordNavigator *bsSkinDBNavigator3 = nullptr;
    QTableView *bsSkinDBGrid3 = nullptr;
    PictureBox *ImagePhoto = nullptr;
    QLabel *bsSkinStdLabel6 = nullptr;
    QSqlTableModel *ADOTablePhoto = nullptr;
    QStringList MemoError;

Q_SIGNALS:
    void importRunningChanged(bool running);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bsSkinTabSheet2Show();
    void ADOTablePhotoBeforeDelete(int row);
    void ADOTablePhotoAfterDelete();
    void setImportRunning(bool running);
    // Starts the import of the files; known is how many of the folder's files were left out as
    // listed already.
    void importFiles(const QStringList &files, int known);
    void photoFileDone(const PhotoFileOutcome &outcome);
    void importFinished(bool cancelled);
    void finishImport(int imported, int total, int known, bool cancelled);
    void writeErrorLog();
    int photoRows() const;
    SlotPictures::Check pictureCheck() const;

    // The counts of the import under way.
    struct ImportCounts
    {
        int total = 0;
        int known = 0;
        int rowsBefore = 0;
        int imported = 0;
    };

    int m_resizerTimeLimitMs;
    QString m_deletingFile;
    PhotoImport *m_import = nullptr;
    ImportCounts m_counts;
};
