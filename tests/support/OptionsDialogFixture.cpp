/*
 * Builds the Options dialog around a fresh recording preview player.
 */
#include "support/OptionsDialogFixture.h"

TForm3 &OptionsDialogFixture::makeDialog()
{
    preview = new FakePlayer;
    dialog = std::make_unique<TForm3>(preview);
    return *dialog;
}
