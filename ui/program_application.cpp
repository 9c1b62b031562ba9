/*
 * Wraps QApplication::notify so that an allocation failure while a main-thread event is handled is
 * reported instead of unwinding into Qt.
 */
#include "ui/program_application.h"

#include "ui/allocation_failure.h"

#include <QThread>

#include <new>

namespace quorrel {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    // Events of other threads pass straight through; a bad_alloc there is not caught here.
    if (QThread::currentThread() != thread()) {
        return QApplication::notify(receiver, event);
    }
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        reportBadAlloc();
    }
    // Runs after every main-thread event, even a successful one, to pick up failures that a
    // library reported only with null.
    reportRecordedAllocationFailure();
    return handled;
}

}  // namespace quorrel
