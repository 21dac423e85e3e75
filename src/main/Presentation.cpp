/*
 * Sets up the draw window when it is shown and lays out its parts for the primary screen: the
 * photo slots, the draw text, the bottom bar and the grade list read from the database. FormShow
 * runs these steps in a fixed order inside MessageBoxes::RunReportingErrors, and it ends by
 * warning when winners cannot be written to the program folder. The bottom bar is placed from the
 * right edge leftward, so each control's position depends on the one placed before it, and
 * SetRollNumberRange places the bar again after it changes the roll box's width.
 */
#include "main/TForm1.h"

#include "common/Uglobal.h"
#include "data/Statement.h"
#include "data/TDataModule2.h"
#include "data/WriteProbe.h"
#include "platform/DrawLabel.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolBar>

QSize TForm1::ScreenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

void TForm1::FormShow()
{
    MessageBoxes::RunReportingErrors([this] {
        LayoutSlots(EffectivePhotoCount());
        FillPrizeGradeList();
        SetRollNumberRange();
        SetRollNumberToPrizesLeft();
        // Image1 takes the whole screen again here, because LayoutSlots returns before sizing it
        // when the photo count is outside 1 to 6.
        const QSize screen = ScreenSize();
        Image1->setGeometry(0, 0, screen.width(), screen.height());
        PlaceDrawText();
        LabelWZ->setVerticalLayout(DrawLabel::VerticalLayout::Centre);
        ArrangeBottomBar();
        ApplyCaptionBand();
        bsSkinButton1->setFocus();
        AnnounceUnwritableFolder();
    });
}

void TForm1::AnnounceUnwritableFolder()
{
    switch (ProbeWriting(TDataModule2::programConnection())) {
    case StorageTrouble::ReadOnly:
        MessageBoxes::ShowMessage(QStringLiteral(
            "The program folder is read-only: winners cannot be recorded. Quit, copy the program folder to a "
            "place that can be written and start Quellmark from there."));
        break;
    case StorageTrouble::DiskFull:
        MessageBoxes::ShowMessage(
            QStringLiteral("The disk is full: winners cannot be recorded. Make room on the disk before the draw."));
        break;
    case StorageTrouble::Locked:
    case StorageTrouble::None:
        // A lock is let go in a moment; the draw says so should it still be there.
        break;
    }
}

void TForm1::PlaceDrawText()
{
    const QSize screen = ScreenSize();
    // For a 1920×1080 screen and a 40-pixel bar, the text area is 1920×960, and it is then cut to
    // the picture panel.
    const QRect described(0, 0, screen.width(), screen.height() - 3 * bsSkinPanel2->height());
    // A window smaller than the screen must not hide lines below its picture area.
    LabelWZ->setGeometry(described & bsSkinPanel1->rect());
}

void TForm1::SetRollNumberRange()
{
    // Name mode can roll up to NameBatchMost lines. Photo mode can roll up to SlotCount photos and
    // starts at the photo count the settings give.
    if (IsNameMode()) {
        RxSpinEdit1->setWholeRange(1, NameBatchMost);
    } else {
        RxSpinEdit1->setWholeRange(1, SlotCount);
        RxSpinEdit1->setValue(EffectivePhotoCount());
    }
    RxSpinEdit1->setEnabled(true);
    // The range shown after the number changes the box's width.
    RxSpinEdit1->resize(RxSpinEdit1->sizeHint().width(), RxSpinEdit1->height());
    ArrangeBottomBar();
}

void TForm1::FillPrizeGradeList()
{
    Statement grades;
    grades.setText(QStringLiteral("select name from jxmc"));
    grades.open();
    m_gradeNames.clear();
    // Each row's first column becomes a grade, kept in query order; ArrangeGrades then builds the
    // grade box from this list.
    for (; !grades.eof(); grades.next())
        m_gradeNames.append(grades.field(0).toString());
    ArrangeGrades(true);
}

void TForm1::ArrangeBottomBar()
{
    const int barHeight = bsSkinPanel2->height();
    // The controls right of centre are placed leftward from a point 4 pixels inside the bar's
    // right edge, with 6-pixel gaps between them.
    const int right = bsSkinPanel2->width() - 4;
    auto centreVertically = [barHeight](QWidget *control) { return (barHeight - control->height()) / 2; };

    bsSkinToolBar1->resize(bsSkinToolBar1->sizeHint().width(), bsSkinToolBar1->height());
    bsSkinToolBar1->move(2, (barHeight - bsSkinToolBar1->height()) / 2);
    // The draw button is centred on the screen's width, not the bar's.
    bsSkinButton1->move(ScreenSize().width() / 2 - bsSkinButton1->width() / 2, centreVertically(bsSkinButton1));
    bsSkinComboBox1->move(right - bsSkinComboBox1->width(), centreVertically(bsSkinComboBox1));
    // The tally of a grade with a quantity stands between the grade box and the track bar.
    const int besideGrades = GradeTallyLabel->isVisibleTo(bsSkinPanel2)
                                 ? bsSkinComboBox1->x() - 6 - GradeTallyLabel->width()
                                 : bsSkinComboBox1->x();
    GradeTallyLabel->move(besideGrades, centreVertically(GradeTallyLabel));
    // When the tally is hidden it takes no room, and the track bar stands 6 pixels left of the
    // grade box.
    bsSkinTrackBar1->move(besideGrades - 6 - bsSkinTrackBar1->width(), centreVertically(bsSkinTrackBar1));
    RxSpinEdit1->move(bsSkinTrackBar1->x() - 6 - RxSpinEdit1->width(), centreVertically(RxSpinEdit1));
}
