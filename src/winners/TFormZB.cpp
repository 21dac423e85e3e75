#include "winners/TFormZB.h"

TFormZB::TFormZB(QWidget *parent)
    : QDialog(parent)
{
}
