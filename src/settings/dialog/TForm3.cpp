/*
 * Runs the modal Options dialog, whose five tabbed pages share one ProgramSettings read from the
 * data folder's settings file and, on Apply, written back as a whole. Construction applies the
 * skin, loads the general and photo settings, opens the grade and photo views, and then loads the
 * font. Apply confirms custom paths whose Custom item is not selected, posts pending grid edits,
 * gathers every page's save() into fresh settings, writes the file, and reapplies the skin before
 * closing. While a page's import runs, Apply, Cancel and every other way of closing are refused.
 * F2 from any widget of the dialog opens the preset editor for the draw window's mode.
 */
#include "settings/dialog/TForm3.h"

#include "common/ProgramFolders.h"
#include "common/Uglobal.h"
#include "entries/GradePage.h"
#include "entries/NamePage.h"
#include "entries/PhotoPage.h"
#include "platform/MessageBoxes.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/skin/SkinLoader.h"
#include "settings/dialog/FontPage.h"
#include "settings/dialog/GeneralPage.h"
#include "settings/SettingsReader.h"
#include "settings/dialog/PhotoDisplaySettings.h"
#include "settings/dialog/RadioGroup.h"
#include "settings/SettingsWriter.h"
#include "winners/TFormZB.h"
#include "winners/TFormZB1.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// The name is joined to Folders().data for reading and writing alike.
const QString SettingsFileName = QStringLiteral("prize.ini");

// The design size of the dialog; the pages' layouts may ask for more.
const QSize DesignSize(799, 507);

}

// Parenting the preview player to the dialog makes Qt delete it with the dialog; GeneralPage only
// borrows it.
TForm3::TForm3(AudioPlayer *previewPlayer, QWidget *parent)
    : QDialog(parent), MediaPlayer3(previewPlayer)
{
    MediaPlayer3->setParent(this);
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);

    General = new GeneralPage(MediaPlayer3, this);
    PhotoSettings = new PhotoDisplaySettings;
    Photos = new PhotoPage(PhotoSettings, this);
    Names = new NamePage(this);
    Fonts = new FontPage(this);
    Grades = new GradePage(this);

    bsSkinPageControl1 = new QTabWidget(this);
    bsSkinPageControl1->addTab(General, QStringLiteral("General Options"));
    bsSkinPageControl1->addTab(Photos, QStringLiteral("Photo Options"));
    bsSkinPageControl1->addTab(Names, QStringLiteral("Name or Number Options"));
    bsSkinPageControl1->addTab(Fonts, QStringLiteral("Font"));
    bsSkinPageControl1->addTab(Grades, QStringLiteral("Grade of Prizes"));
    bsSkinPageControl1->setCurrentIndex(0);

    bsSkinXFormButton1 = new QPushButton(QStringLiteral("&Apply"), this);
    bsSkinXFormButton1->setToolTip(QStringLiteral("The settings you made will take effect."));
    bsSkinXFormButton2 = new QPushButton(QStringLiteral("&Cancel"), this);
    bsSkinXFormButton2->setToolTip(QStringLiteral("The settings you make will not take effect."));
    // Enter in an edit or a grid must press no button behind the operator's back: not Apply,
    // nor a page's Generate, Import or Clear.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(bsSkinXFormButton1);
    bar->addWidget(bsSkinXFormButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bsSkinPageControl1, 1);
    layout->addLayout(bar);

    connect(bsSkinXFormButton1, &QPushButton::clicked, this, &TForm3::bsSkinXFormButton1Click);
    connect(bsSkinXFormButton2, &QPushButton::clicked, this, &TForm3::bsSkinXFormButton2Click);
    connect(Photos, &PhotoPage::importRunningChanged, this, &TForm3::ImportRunningChanged);
    connect(Names, &NamePage::importRunningChanged, this, &TForm3::ImportRunningChanged);
    // F2 reaches the dialog before any control can take it, a grid's editor included.
    qApp->installEventFilter(this);

    FormCreate();
    // Each dimension takes the larger of the layout's hint and the design size.
    resize(sizeHint().expandedTo(DesignSize));
}

// The filter is application-wide, so it must be removed before the dialog goes away, or later key
// presses would reach a destroyed object.
TForm3::~TForm3()
{
    qApp->removeEventFilter(this);
}

// The skin comes first, then the stored options, then the grade and photo views, and the font
// last.
void TForm3::FormCreate()
{
    SkinLoader::applySkin(this, SkinFile);
    LoadOptionsSettings(SettingsFileName);
    Grades->OpenGradeView();
    Photos->OpenPhotoView();
    LoadFontSettings(SettingsFileName);
}

void TForm3::LoadOptionsSettings(const QString &fileName)
{
    // A file that cannot be read leaves the design values; the draw window names its problem.
    const SettingsReading reading = ReadSettings(Folders().data + fileName);
    if (reading.outcome != SettingsReading::Outcome::Read)
        return;
    General->load(reading.settings);
    Photos->bsSkinEditPhotoPath->setText(reading.settings.photoPath);
    PhotoSettings->load(reading.settings);
}

void TForm3::LoadFontSettings(const QString &fileName)
{
    // The font reads the file on its own, so a failed read here leaves the design font on the Font
    // page.
    const SettingsReading reading = ReadSettings(Folders().data + fileName);
    if (reading.outcome != SettingsReading::Outcome::Read)
        return;
    Fonts->load(reading.settings);
}

// A warning is given only where an edit holds non-blank text and its group is not on Custom, such
// as a typed picture path with Red selected. Each such case asks once, and the first No cancels
// Apply.
bool TForm3::ConfirmedCustomChoices()
{
    struct Check
    {
        const QLineEdit *edit;
        const RadioGroup *group;
        int customChoice;
        const char *question;
    };
    const Check checks[] = {
        {General->bsSkinEditBGP, General->bsSkinRadioGroup4, CustomBackgroundChoice,
         "You specify custom background picture,but not select custom,this will not take effect, continue?"},
        {General->bsSkinEdit1, General->bsSkinRadioGroup3, CustomRollSoundChoice,
         "You specify custom roll background music,but not select custom,this will not take effect, continue?"},
        {General->bsSkinEdit2, General->bsSkinRadioGroup5, CustomDrawSoundChoice,
         "You specify custom draw background music,but not select custom,this will not take effect, continue?"},
    };
    for (const Check &check : checks) {
        if (check.edit->text().trimmed().isEmpty() || check.group->itemIndex() == check.customChoice)
            continue;
        const MessageBoxes::Answer answer = MessageBoxes::SkinMessage(
            MessageBoxes::Kind::Warning, QString::fromUtf8(check.question), MessageBoxes::Buttons::YesNo);
        if (answer == MessageBoxes::Answer::No)
            return false;
    }
    return true;
}

void TForm3::bsSkinXFormButton1Click()
{
    // This guard matches the disabled buttons, so Apply cannot run during an import even when
    // invoked directly.
    if (m_importRunning)
        return;
    MessageBoxes::RunReportingErrors([this] {
        if (!ConfirmedCustomChoices())
            return;
        // The grids first: an edit that cannot be posted keeps the dialog open with nothing
        // of it in the settings file yet.
        if (Grades->HasPendingChanges() && !Grades->PostPending())
            return;
        if (Names->HasPendingChanges() && !Names->PostPending())
            return;

        // Fresh settings mean any field that no page saves is written with ProgramSettings' own
        // default.
        ProgramSettings settings;
        General->save(settings);
        settings.photoPath = Photos->bsSkinEditPhotoPath->text();
        Fonts->save(settings);
        PhotoSettings->save(settings);
        // One replace of the whole file: when it fails nothing has changed, here or on disk.
        if (const std::optional<QString> failure = WriteSettings(Folders().data + SettingsFileName, settings)) {
            MessageBoxes::ShowErrorBox(*failure);
            return;
        }
        // The stretch signal goes out only after the file is written.
        Q_EMIT photoStretchApplied(settings.photoFullScreen);

        // The chosen skin is reapplied to this dialog before accept() ends it through done().
        SelectSkin(settings.skinIndex);
        SkinLoader::applySkin(this, SkinFile);
        accept();
    });
}

void TForm3::bsSkinXFormButton2Click()
{
    reject();
}

// The buttons are disabled, and done() refuses as well, so Escape and closing the window are
// blocked too during an import.
void TForm3::ImportRunningChanged(bool running)
{
    m_importRunning = running;
    bsSkinXFormButton1->setEnabled(!running);
    bsSkinXFormButton2->setEnabled(!running);
}

// Every way of ending the dialog passes through here, Apply, Cancel, Escape and the window's
// close, so the preview always stops.
void TForm3::done(int result)
{
    if (m_importRunning)
        return;
    FormClose();
    QDialog::done(result);
}

void TForm3::FormClose()
{
    try {
        if (MediaPlayer3->isPlaying())
            MediaPlayer3->stop();
    } catch (const std::exception &) {
        // A player that cannot stop is silent already; the dialog still closes.
    }
}

// The preset dialogs are modal and run to their end before F2 returns.
void TForm3::FormKeyDown(int key)
{
    if (key != Qt::Key_F2)
        return;
    // The mode in force on the draw window, not the one chosen on the General page.
    if (IsNameMode()) {
        TFormZB1 presets(this);
        presets.exec();
    } else {
        TFormZB presets(this);
        presets.exec();
    }
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        // The window test limits F2 to widgets of this dialog, so keys in the preset dialog it
        // opens pass on. Returning true keeps F2 from the control that had focus.
        if (widget && widget->window() == this && key->key() == Qt::Key_F2) {
            FormKeyDown(key->key());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
