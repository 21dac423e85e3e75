#pragma once

#include <QDialog>

// The photo-mode preset winners window, opened modally by F2 in the Options dialog.
class TFormZB : public QDialog
{
    Q_OBJECT
public:
    explicit TFormZB(QWidget *parent = nullptr);
};
