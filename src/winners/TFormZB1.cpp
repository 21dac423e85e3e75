#include "winners/TFormZB1.h"

TFormZB1::TFormZB1(QWidget *parent)
    : QDialog(parent)
{
}
