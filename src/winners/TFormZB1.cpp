/*
 * Presets texts as winners of a grade in table zb1: PresetWindow supplies the window and its two
 * columns, and this class writes the row.
 */
#include "winners/TFormZB1.h"

#include "data/routines/StatementRoutines.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString Explanation = QStringLiteral(
    "说明：在这里可以预先设定中奖人员，需要特别注意的是：为了保证您指定的人员不在其它奖级获奖，请不要将您指定的文字放到正常抽奖"
    "人员名单中。否则，您指定人员还是会参与任何奖级的随机抽奖，一旦中奖，您的指定也就无效了。因为本系统每人只能中奖一次。");

}

TFormZB1::TFormZB1(QWidget *parent)
    : PresetWindow(Explanation, QStringLiteral("预设定中奖文字"), QStringLiteral("zb1"),
                   {{"wz", QStringLiteral("中奖文字"), 0}, {"prize", QStringLiteral("中奖等级"), 0}},
                   QSize(688, 453), parent)
{
    FormCreate();
}

bool TFormZB1::WritePreset()
{
    // The text goes in without any check, and the method returns true whatever ExecStatement
    // reports.
    const QString grade = bsSkinComboBox1->currentText();
    const QString text = bsSkinEdit1->text();
    QString result;
    ExecStatement(QStringLiteral("insert into zb1(wz,prize) values(") + Quoted(text) + u',' + Quoted(grade) + u')',
                  result, ADOQuery1);
    return true;
}
