// The program's application object.
#pragma once

#include <QApplication>

namespace quorrel {

// QApplication whose event dispatch ends the program through the fatal-error
// box when a request for memory fails while an event of the main thread is
// handled: a std::bad_alloc is caught here, before it can unwind into Qt's
// event loop, and a failure that a library answered only with null is
// reported once the event has been dispatched. Events of other threads are
// dispatched as QApplication does; a failure there is reported with the
// next event of the main thread.
class ProgramApplication : public QApplication {
    Q_OBJECT

public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quorrel
