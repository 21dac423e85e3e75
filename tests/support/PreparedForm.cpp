/*
 * Builds the main window over two recording players and owns it through a unique_ptr. show resizes
 * it, shows it, activates it, waits until it is active and then focuses the skin button.
 */
#include "support/PreparedForm.h"

#include "support/DrawWindowParts.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

PreparedForm::PreparedForm()
{
    media = new FakePlayer;
    stream = new FakePlayer;
    m_owner = std::make_unique<TForm1>(media, stream);
    form = m_owner.get();
    // Closing the window must not delete it, since m_owner deletes it again on destruction.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
}

PreparedForm::~PreparedForm() = default;

void PreparedForm::show(QSize size)
{
    form->resize(size);
    form->show();
    QApplication::setActiveWindow(form);
    // A window that never turns active only warns, and the test goes on.
    if (!QTest::qWaitForWindowActive(form))
        qWarning("the window did not become active");
    Find(form).bsSkinButton1()->setFocus();
}
