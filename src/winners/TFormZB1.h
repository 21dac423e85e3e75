#pragma once

#include <QDialog>

// The name-mode preset winners window, opened modally by F2 in the Options dialog.
class TFormZB1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFormZB1(QWidget *parent = nullptr);
};
