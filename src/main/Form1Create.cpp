#include "main/TForm1.h"

#include "common/Uglobal.h"
#include "draw/PhotoFrames.h"
#include "platform/DrawLabel.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"
#include "platform/ToolbarIcons.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/skin/SkinLoader.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {
const int BottomBarHeight = 30;

DrawSession::Mode DrawModeOfSettings()
{
    return IsNameMode() ? DrawSession::Mode::Names : DrawSession::Mode::Photos;
}
}

TForm1::TForm1(AudioPlayer *mediaPlayer, AudioPlayer *streamPlayer, QWidget *parent)
    : QWidget(parent),
      Session(new DrawSession(DrawModeOfSettings(), EffectivePhotoCount(), this)),
      DrawOpen(Session->drawOpen()),
      CandidatesFound(Session->candidatesFound()),
      SlotPhotoId(Session->shownPhotos()),
      ADOQuery1(Session->statements().counts),
      MediaPlayer1(mediaPlayer),
      DXAudioOut1(streamPlayer)
{
    MediaPlayer1->setParent(this);
    DXAudioOut1->setParent(this);
    connect(MediaPlayer1, &AudioPlayer::playedToEnd, this, [this] { MediaPlayer1Notify(); });
    connect(DXAudioOut1, &AudioPlayer::playedToEnd, this, [this] { DXAudioOut1Done(); });
    CreateControls();
    CreateToolbarAndMenus();
    FormCreate();
}

void TForm1::CreateControls()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A caption bar without close, minimise or maximise buttons: the toolbar's exit ends the show.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(ToolbarIcons::programIcon());

    bsSkinPanel1 = new QWidget(this);
    bsSkinPanel1->setObjectName(QStringLiteral("bsSkinPanel1"));

    Image1 = new PictureBox(bsSkinPanel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoSize(true);
    PictureBox **slots[] = {&Image2, &Image3, &Image4, &Image5, &Image6, &Image7};
    for (int i = 0; i < SlotCount; ++i) {
        *slots[i] = new PictureBox(bsSkinPanel1);
        (*slots[i])->setObjectName(QStringLiteral("Image%1").arg(i + 2));
        (*slots[i])->hide();
        m_slots[i] = *slots[i];
    }
    LabelWZ = new DrawLabel(bsSkinPanel1);
    LabelWZ->setObjectName(QStringLiteral("LabelWZ"));
    LabelWZ->raise();

    bsSkinPanel2 = new QWidget(this);
    bsSkinPanel2->setObjectName(QStringLiteral("bsSkinPanel2"));
    bsSkinPanel2->setAttribute(Qt::WA_StyledBackground);

    bsSkinButton1 = new QPushButton(DrawSession::caption(DrawSession::Step::Start), bsSkinPanel2);
    bsSkinButton1->setObjectName(QStringLiteral("bsSkinButton1"));
    bsSkinButton1->setToolTip(QStringLiteral("click this button"));
    bsSkinButton1->setFocusPolicy(Qt::StrongFocus);
    // Enter on the focused button works it like a click, as Space does.
    bsSkinButton1->setAutoDefault(true);
    bsSkinButton1->resize(120, 24);
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    RxSpinEdit1 = new SpinEdit(QStringLiteral("roll number at the same time"), bsSkinPanel2);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    RxSpinEdit1->setWholeRange(1, 10);
    RxSpinEdit1->setValue(1);
    RxSpinEdit1->resize(RxSpinEdit1->sizeHint().width(), 24);
    connect(RxSpinEdit1, &QDoubleSpinBox::valueChanged, this, [this] { RxSpinEdit1Change(); });

    bsSkinTrackBar1 = new QSlider(Qt::Horizontal, bsSkinPanel2);
    bsSkinTrackBar1->setObjectName(QStringLiteral("bsSkinTrackBar1"));
    bsSkinTrackBar1->setToolTip(QStringLiteral("roll interval"));
    bsSkinTrackBar1->setRange(10, 1000);
    bsSkinTrackBar1->setValue(10);
    // Neither the track bar nor the grade box keeps the focus, so Space and Enter keep
    // working the draw button after the operator has used them.
    bsSkinTrackBar1->setFocusPolicy(Qt::NoFocus);
    bsSkinTrackBar1->resize(150, 24);

    bsSkinComboBox1 = new QComboBox(bsSkinPanel2);
    bsSkinComboBox1->setObjectName(QStringLiteral("bsSkinComboBox1"));
    bsSkinComboBox1->setToolTip(QStringLiteral("grade of prizes"));
    bsSkinComboBox1->setFocusPolicy(Qt::NoFocus);
    bsSkinComboBox1->resize(160, 24);
    // Counts the winners when the pointer enters; and the grade is picked from the list only,
    // never changed by a turn of the wheel over the box.
    bsSkinComboBox1->installEventFilter(this);
    // Items drawn as view items, so a full grade's greyed text shows under every skin.
    bsSkinComboBox1->setItemDelegate(new QStyledItemDelegate(bsSkinComboBox1));
    connect(bsSkinComboBox1, &QComboBox::currentIndexChanged, this, [this] { ShowGradeTally(); });
    // The operator's choice of a grade with a quantity rolls what it has left.
    connect(bsSkinComboBox1, &QComboBox::activated, this, [this] {
        MessageBoxes::RunReportingErrors([this] { SetRollNumberToPrizesLeft(); });
    });

    GradeTallyLabel = new QLabel(bsSkinPanel2);
    GradeTallyLabel->setObjectName(QStringLiteral("GradeTallyLabel"));
    GradeTallyLabel->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // At a 10 ms interval a coarse timer's slack alone would cost several ticks a second.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    m_rollInterval = bsSkinTrackBar1->value();
    m_rollClock.start();

    connect(&Session->frames(), &PhotoFrames::sharpened, this, &TForm1::ShowSharpened);
    // A grade that a draw has filled moves behind the grades with prizes left.
    connect(Session, &DrawSession::winnersRecorded, this, [this] { ArrangeGrades(false); });

    m_congratulationTimer = new QTimer(this);
    m_congratulationTimer->setInterval(10);
    connect(m_congratulationTimer, &QTimer::timeout, this, [this] { CongratulationStep(); });

    CreateCaptionBand();
}

void TForm1::FormCreate()
{
    AppFolder = ExecutableFolder();
    LoadSettings(QStringLiteral("prize.ini"));
    PassDrawSettings();
    SetCaption(m_settings.WindowCaption);
    SkinLoader::applySkin(this, SkinFile);
    LabelWZ->setCaption(QString());
    SetSlotsProportional(!m_settings.StretchPhotos);
}

void TForm1::PassDrawSettings()
{
    Session->setMode(DrawModeOfSettings());
    Session->setPhotoCount(EffectivePhotoCount());
}

void TForm1::SetCaption(const QString &caption)
{
    m_caption = caption;
    QString shown = caption;
    shown.replace(QLatin1Char('\r'), QStringLiteral(" · "));
    setWindowTitle(shown);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    bsSkinPanel1->setGeometry(0, 0, width(), height() - BottomBarHeight);
    bsSkinPanel2->setGeometry(0, height() - BottomBarHeight, width(), BottomBarHeight);
    ArrangeBottomBar();
    if (m_shown)
        PlaceDrawText();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() == 1 && (text[0] == QLatin1Char(' ') || text[0] == QLatin1Char('\r'))) {
        FormKeyPress(text[0]);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bsSkinComboBox1) {
        if (event->type() == QEvent::Enter)
            bsSkinComboBox1MouseEnter();
        if (event->type() == QEvent::Wheel)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
