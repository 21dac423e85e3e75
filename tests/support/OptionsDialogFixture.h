#pragma once

#include "settings/dialog/TForm3.h"
#include "support/DialogRecorder.h"
#include "support/FakePlayer.h"
#include "support/FormFixture.h"

#include <QString>

#include <memory>

// A draw window in its own program folder and an Options dialog over it, with the file and
// folder dialogs recorded.
class OptionsDialogFixture
{
public:
    explicit OptionsDialogFixture(const QString &settings = QString()) : main(settings) {}

    // Makes the dialog, not yet shown, with a recording preview player.
    TForm3 &makeDialog();

    FormFixture main;
    DialogRecorder dialogs;
    FakePlayer *preview = nullptr;
    std::unique_ptr<TForm3> dialog;
};
