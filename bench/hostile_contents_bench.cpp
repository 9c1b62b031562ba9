// The window with hostile contents: the time to repaint the result table's
// viewport when one cell of its first row holds 10 MB, against the same
// table with short cells; and the time to paste a 50 MB body into the first
// input with Ctrl+V and to parse it with a click on "一键解析". Times are
// medians of several runs, in milliseconds, printed as one line of JSON.
//
// Usage: hostile_contents_bench (scripts/bench runs it on the offscreen
// platform)
#include "line_input/line_input.h"
#include "ui/main_window.h"
#include "ui/result_table.h"
#include "ui/widget_names.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int paints = 9;
constexpr int parses = 3;
constexpr int tableRows = 12;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median milliseconds of `runs` calls of `action`.
double medianMilliseconds(int runs, const std::function<void()>& action)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        action();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// A shown table of short rows whose first row's "value1" holds `value`;
// the median time of a repaint of its viewport.
double viewportPaintMilliseconds(const std::string& value)
{
    quorrel::ResultRowModel rows;
    quorrel::ResultTable table;
    table.setModel(&rows);
    table.resize(616, 264);
    for (int row = 0; row < tableRows; ++row) {
        rows.setCell(rows.appendRow(), 0, std::to_string(row + 1));
        rows.setCell(row, 1, "field" + std::to_string(row));
        rows.setCell(row, 2, "value" + std::to_string(row));
        rows.setCell(row, 3, "value" + std::to_string(row));
        rows.setCell(row, 4, "\xA1\xCC");
    }
    rows.setCell(0, 2, value);
    table.show();
    if (!QTest::qWaitForWindowExposed(&table)) {
        return -1;
    }
    QCoreApplication::processEvents();
    table.viewport()->repaint();
    return medianMilliseconds(paints, [&] { table.viewport()->repaint(); });
}

struct ParseFigures {
    double pasteMilliseconds;
    // From the click until the rows are in the table's model, and until the
    // table has been painted with them.
    double parseMilliseconds;
    double parseShownMilliseconds;
    int rows;
};

// Pastes `body` into 编辑框1 through the clipboard and Ctrl+V, a short body
// into 编辑框2, and clicks "一键解析".
ParseFigures pastedParse(const QString& body)
{
    quorrel::MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return {-1, -1, -1, 0};
    }
    auto* first = window.findChild<quorrel::LineInput*>(quorrel::widget_name::firstInput);
    auto* second = window.findChild<quorrel::LineInput*>(quorrel::widget_name::secondInput);
    auto* parseButton = window.findChild<QPushButton*>(quorrel::widget_name::parseButton);
    second->setText(QStringLiteral("a=1&big=x"));
    QApplication::clipboard()->setText(body);
    first->setFocus();
    const double paste = medianMilliseconds(parses, [&] {
        first->setText({});
        QTest::keySequence(first, QKeySequence::Paste);
        QCoreApplication::processEvents();
    });
    std::vector<double> parse;
    std::vector<double> parseShown;
    for (int run = 0; run < parses; ++run) {
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(parseButton, Qt::LeftButton);
        parse.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
        parseShown.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return {paste, median(parse), median(parseShown), window.findChild<quorrel::ResultTable*>()->model()->rowCount()};
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const double shortPaint = viewportPaintMilliseconds("value0");
    const double longPaint = viewportPaintMilliseconds(std::string(10'000'000, 'v'));
    const QString body = QStringLiteral("a=1&big=") + QString(50'000'000 - 12, u'b') + QStringLiteral("&c=3");
    const ParseFigures parse = pastedParse(body);
    std::printf(
        "{\"paintShortMs\": %.3f, \"paint10MbMs\": %.3f, \"pasteMs\": %.1f, \"parseMs\": %.1f, "
        "\"parseShownMs\": %.1f, \"rows\": %d}\n",
        shortPaint, longPaint, parse.pasteMilliseconds, parse.parseMilliseconds, parse.parseShownMilliseconds,
        parse.rows);
    return 0;
}
