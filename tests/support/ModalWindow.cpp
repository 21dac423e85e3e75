/*
 * Queues the work on the event loop, so it runs inside the modal exec() against the active modal
 * widget.
 */
#include "support/ModalWindow.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

void onModal(const std::function<void(QWidget *)> &work)
{
    QTimer::singleShot(0, [work] {
        // The QPointer goes null if the work deletes the widget, so the close check never touches
        // a dead object.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        work(modal);
        if (modal && modal->isVisible())
            modal->close();
    });
}
