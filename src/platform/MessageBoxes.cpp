/*
 * Sends every box request through show, which calls the handler set with setHandler or, when none
 * is set, builds a QMessageBox over the active window. The public helpers differ only in the Kind
 * and Buttons they pass. RunReportingErrors wraps a piece of work so that a thrown std::exception
 * becomes an error box. customHandler is state shared by all callers.
 */
#include "platform/MessageBoxes.h"

#include "common/Uglobal.h"
#include "platform/skin/SkinLoader.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace MessageBoxes {
namespace {

Handler customHandler;

Answer showRealBox(const Request &request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(request.text);
    switch (request.kind) {
    case Kind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    case Kind::Warning: box.setIcon(QMessageBox::Warning); break;
    case Kind::Information: box.setIcon(QMessageBox::Information); break;
    case Kind::Error: box.setIcon(QMessageBox::Critical); break;
    }
    // Only warning and information boxes take the skin's style sheet; plain and error boxes keep
    // the platform look.
    if (request.kind == Kind::Warning || request.kind == Kind::Information)
        box.setStyleSheet(SkinLoader::styleSheetFor(SkinFile));
    if (request.buttons == Buttons::YesNo || request.buttons == Buttons::YesNoSafe) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // YesNoSafe differs from YesNo only in its default, so pressing Enter answers No.
        box.setDefaultButton(request.buttons == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::No);
    } else if (request.buttons == Buttons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Any result from exec not matched above becomes Dismissed.
    default: return Answer::Dismissed;
    }
}

Answer show(const Request &request)
{
    return customHandler ? customHandler(request) : showRealBox(request);
}

}

void setHandler(Handler handler)
{
    customHandler = std::move(handler);
}

void ShowMessage(const QString &text)
{
    show({Kind::Plain, Buttons::Ok, text});
}

Answer SkinMessage(Kind kind, const QString &text, Buttons buttons)
{
    return show({kind, buttons, text});
}

void ShowErrorBox(const QString &text)
{
    show({Kind::Error, Buttons::Ok, text});
}

void RunReportingErrors(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &error) {
        // what() is read as UTF-8; a thrown value not derived from std::exception is not caught
        // here.
        ShowErrorBox(QString::fromUtf8(error.what()));
    }
}

}
