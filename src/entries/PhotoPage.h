#pragma once

#include <QWidget>

class QLineEdit;

// The "Photo Options" page: the photo folder and its import, the photo list with its
// navigator and preview, and the count line. The display settings the dialog loads and saves
// are handed in and placed in the page's band.
class PhotoPage : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoPage(QWidget *settingsControls, QWidget *parent = nullptr);

    // Opens the photo view; the first row becomes current and is previewed.
    void OpenPhotoView();
    // True while an import run is going on; the dialog's commands must not start then.
    bool ImportRunning() const { return m_importRunning; }

    QLineEdit *bsSkinEditPhotoPath = nullptr;

Q_SIGNALS:
    void importRunningChanged(bool running);

private:
    bool m_importRunning = false;
};
