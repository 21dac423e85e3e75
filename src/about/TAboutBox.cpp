/*
 * Builds the About dialog by hand at a fixed 375 by 275 pixels: a content pane with the icon,
 * product name, version and maker label, and a strip below it whose OK button accepts the dialog.
 * Once every widget exists, FormCreate applies the current skin and fills in the version. The
 * maker label shows rich text but takes no text interaction, so the dialog filters its events and
 * opens the maker's site through Shell::OpenUrl on a left-button release anywhere on it.
 */
#include "about/TAboutBox.h"

#include "common/Uglobal.h"
#include "platform/Shell.h"
#include "platform/ToolbarIcons.h"
#include "platform/skin/SkinLoader.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

const QString MakerName = QStringLiteral("Quellmark Software");
const QString MakerAddress = QStringLiteral("https://www.quellmark.org");

QString GetVersionString()
{
    const QStringList parts = QStringLiteral(QUELLMARK_VERSION).split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = i < parts.size() ? parts[i].toUInt(&ok) : 0;
        numbers.append(QString::number(ok ? (value & 0xffff) : 0));
    }
    return numbers.join(QLatin1Char('.'));
}

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(375, 275);
    // Closing only hides the dialog; the caller keeps ownership and can show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("ContentPane"));
    // The pane's 240 pixels plus the strip's 35 make up the fixed height of 275.
    content->setGeometry(0, 0, 375, 240);

    ProgramIcon = new QLabel(content);
    ProgramIcon->setGeometry(16, 16, 65, 57);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(ToolbarIcons::programIcon().pixmap(65, 57));

    ProductName = new QLabel(QStringLiteral("Quellmark"), content);
    ProductName->setGeometry(100, 18, 260, 28);
    QFont nameFont = ProductName->font();
    nameFont.setPointSize(16);
    nameFont.setBold(true);
    ProductName->setFont(nameFont);

    Version = new QLabel(content);
    Version->setGeometry(100, 50, 260, 22);

    MakerLink = new QLabel(content);
    MakerLink->setGeometry(16, 100, 343, 60);
    MakerLink->setWordWrap(true);
    MakerLink->setCursor(Qt::PointingHandCursor);
    MakerLink->setTextFormat(Qt::RichText);
    // The label is rich text, so the name is escaped; %2 fills both the href and the visible
    // address.
    MakerLink->setText(QStringLiteral("%1<br><a href=\"%2\">%2</a>").arg(MakerName.toHtmlEscaped(), MakerAddress));
    // The whole label is the link: the maker's name opens the site as the address does.
    MakerLink->setTextInteractionFlags(Qt::NoTextInteraction);
    // With no text interaction the link cannot activate itself, so this filter is what reacts to
    // clicks.
    MakerLink->installEventFilter(this);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("ButtonStrip"));
    strip->setGeometry(0, 240, 375, 35);
    bsSkinButton1 = new QPushButton(QStringLiteral("OK"), strip);
    // Centres the 75 by 25 button in the strip, at x 150 and y 5.
    bsSkinButton1->setGeometry((375 - 75) / 2, (35 - 25) / 2, 75, 25);
    bsSkinButton1->setDefault(true);
    connect(bsSkinButton1, &QPushButton::clicked, this, &QDialog::accept);

    // Runs last because it writes into Version, which must already exist.
    FormCreate();
}

void TAboutBox::FormCreate()
{
    SkinLoader::applySkin(this, SkinFile);
    Version->setText(QStringLiteral("Version") + GetVersionString());
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    // Only the release of the left button counts; every other event goes on to the base class.
    if (watched == MakerLink && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        MakerLinkClick();
        // Returning true consumes the release, so the label handles nothing further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::MakerLinkClick()
{
    Shell::OpenUrl(QUrl(MakerAddress));
}
