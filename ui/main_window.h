// MainWindow: the program's one window.
#pragma once

#include "core/text_primitives.h"
#include "request/request.h"

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;

namespace quorrel {

class LineInput;
class RecordingsWindow;
class ResultRowModel;
class ResultTable;

// "Quorrel", 618 x 398 pixels with its frame, fixed in size, with minimise and
// close but no maximise. Across the top the result table, below it the two
// inputs with their "清空" buttons, and at the bottom the check box "整个请求"
// (选择框1), the filter input with its label, the parse button "一键解析"
// and, while "整个请求" is checked, the button "比较记录…" (按钮4), which
// opens the window "比较记录" (RecordingsWindow), one that belongs to this
// one and keeps what it shows while it is closed and opened again.
// The check box switches the parse to whole requests and is remembered
// across starts in the application's QSettings. A file dropped onto 编辑框1
// or 编辑框2 replaces its text with the file's (dropped_file.h), as one
// undoable edit; a file that cannot be read is named in a warning box. The
// controls sit at fixed pixel rectangles; whatever a frame takes from the
// client area cuts them off at the right and bottom edges. Tab and Shift+Tab
// walk the controls in the order they are created, the label left out and
// 按钮4 right after the check box that shows it; no button is a default
// button, and Enter, Esc and F1 do nothing.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Created hidden, centred on the primary screen, with the focus in the
    // table.
    MainWindow();

    // Empties 编辑框1 and nothing else.
    void onClearFirst();
    // Empties 编辑框2 and nothing else.
    void onClearSecond();
    // Empties the table, pairs the texts of 编辑框1 and 编辑框2 at the filter
    // text of 编辑框3 and shows one row per pair entry. The inputs stay as
    // they are. A text of more than maxParameterStringSize bytes
    // (core/comparison.h), a query or a form body too, is refused with a
    // warning box, and the table stays empty. With "整个请求" checked the
    // inputs are read as whole requests and compared section by section
    // (compareRequests); an input that holds a HAR file of several entries
    // first asks which one and then holds it alone, and nothing is compared
    // when the user cancels; an input that holds no request is refused with a
    // warning box that names it, the line and what was expected there, and
    // the table stays empty.
    void onParse();
    // Shows the window "比较记录" and makes it the active window.
    void onOpenRecordings();
    // Shows the window "比较记录" with the recordings of the files at
    // `first` and `second` being read.
    void openRecordings(const QString& first, const QString& second);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitFrame();
    void refuseMaximising();
    void compareInputRequests(const Text& filterText);
    // Asks which request to compare when `input` holds a recording of several
    // requests, as a dropped one does, and puts that entry alone in the input;
    // false when the user cancels.
    bool chooseOneEntry(LineInput& input);
    // The request that `input` holds; nullopt, after a warning box that
    // names the input as `name`, when it holds none.
    std::optional<Request> inputRequest(const LineInput& input, const QString& name);
    void takeDroppedFile(LineInput& input, const QString& path);

    ResultRowModel* resultRows_;
    ResultTable* resultTable_;
    LineInput* firstInput_;
    LineInput* secondInput_;
    LineInput* filterInput_;
    QCheckBox* requestBox_;
    RecordingsWindow* recordingsWindow_ = nullptr;
    bool frameFitted_ = false;
};

// Creates MainWindow, shows it and makes it the active window.
[[nodiscard]] std::unique_ptr<MainWindow> openMainWindow();

}  // namespace quorrel
