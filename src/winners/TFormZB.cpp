/*
 * Presets picture files as winners of a grade. PresetWindow supplies the explanation, the title,
 * table zb with its three columns, and the field row; this class adds a browse button to that row
 * and the insert itself. The browse fills the path edit with an absolute path. WritePreset inserts
 * the path and grade only when the path names an existing file.
 */
#include "winners/TFormZB.h"

#include "data/routines/StatementRoutines.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureFilters.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

const QString Explanation = QStringLiteral(
    "说明：在这里可以预先设定中奖人员，需要特别注意的事：为了保证您预先设定的人员不在其它奖级中奖，请将照片放到另外一个位置，"
    "而不要和正常抽奖人员放到同一个文件夹。否则，您指定的人员还是会参与任何奖级的随机抽奖，而一旦中奖，您的指定也就无效了"
    "(因为本软件不允许一个人多次获奖)。");

}

TFormZB::TFormZB(QWidget *parent)
    : PresetWindow(Explanation, QStringLiteral("预设定中奖照片位置"), QStringLiteral("zb"),
                   {{"filename", QStringLiteral("照片文件名"), 58},
                    {"class", QStringLiteral("等级"), 16},
                    {"rq", QStringLiteral("日期"), 15}},
                   QSize(688, 437), parent)
{
    bsSkinSpeedButton1 = new QToolButton(this);
    bsSkinSpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    bsSkinSpeedButton1->setToolTip(QStringLiteral("查找照片"));
    bsSkinSpeedButton1->setAccessibleName(QStringLiteral("查找照片"));
    // The button joins the field row before FormCreate runs.
    FieldRow()->addWidget(bsSkinSpeedButton1);
    connect(bsSkinSpeedButton1, &QToolButton::clicked, this, &TFormZB::bsSkinSpeedButton1Click);
    FormCreate();
}

void TFormZB::bsSkinSpeedButton1Click()
{
    const std::optional<QString> chosen =
        Dialogs::OpenFile(this, QStringLiteral("Open picture"), QString(), PictureFilters());
    // A cancelled dialog leaves the edit as it was.
    if (chosen)
        bsSkinEdit1->setText(QFileInfo(*chosen).absoluteFilePath());
}

bool TFormZB::WritePreset()
{
    const QString path = bsSkinEdit1->text();
    // A missing path or a folder gets the message and false, and no row is written.
    if (!QFileInfo(path).isFile()) {
        MessageBoxes::ShowMessage(QStringLiteral("照片不存在！"));
        return false;
    }
    const QString grade = bsSkinComboBox1->currentText();
    QString result;
    // Only the file name and grade are written; the insert does not set rq.
    ExecStatement(QStringLiteral("insert into zb(filename,class) values(") + Quoted(path) + u',' + Quoted(grade)
                      + u')',
                  result, ADOQuery1);
    return true;
}
