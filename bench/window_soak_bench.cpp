// The window's resident set over many parses: 1,000 clicks on "一键解析"
// with two different bodies of 10,000 items a side, the events each click
// posts handled before the next. Prints the number of rows and the resident
// set in KiB after the 10th and after the last parse, as one line of JSON.
//
// Usage: window_soak_bench (scripts/bench runs it on the offscreen platform)
#include "line_input/line_input.h"
#include "ui/input_text.h"
#include "ui/main_window.h"
#include "ui/result_table.h"
#include "ui/widget_names.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int itemsASide = 10'000;
constexpr int parses = 1'000;
constexpr int settledParses = 10;

// `itemsASide` items "field000000=<16 hex digits>" joined by "&": in name
// order, or shuffled with every 100th value changed.
std::string formBody(bool shuffledAndChanged)
{
    std::mt19937_64 values(0);
    std::vector<std::string> items;
    for (int field = 0; field < itemsASide; ++field) {
        char item[32];
        std::snprintf(item, sizeof item, "field%06d=%016llx", field, static_cast<unsigned long long>(values()));
        items.emplace_back(item);
        if (shuffledAndChanged && field % 100 == 0) {
            items.back().back() = items.back().back() == '0' ? '1' : '0';
        }
    }
    if (shuffledAndChanged) {
        std::shuffle(items.begin(), items.end(), std::mt19937_64(7));
    }
    std::string body;
    for (const std::string& item : items) {
        body += body.empty() ? "" : "&";
        body += item;
    }
    return body;
}

// The resident set of this process in KiB, from /proc/self/statm; -1 when
// it cannot be read.
long residentKib()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() < 2 ? -1 : pages[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    quorrel::MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 2;
    }
    quorrel::setInputText(*window.findChild<quorrel::LineInput*>(quorrel::widget_name::firstInput), formBody(false));
    quorrel::setInputText(*window.findChild<quorrel::LineInput*>(quorrel::widget_name::secondInput), formBody(true));
    QCoreApplication::processEvents();

    auto* parseButton = window.findChild<QPushButton*>(quorrel::widget_name::parseButton);
    long settledKib = 0;
    for (int parse = 1; parse <= parses; ++parse) {
        QTest::mouseClick(parseButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (parse == settledParses) {
            settledKib = residentKib();
        }
    }
    std::printf("{\"rows\": %d, \"settledParse\": %d, \"settledKib\": %ld, \"lastParse\": %d, \"lastKib\": %ld}\n",
                window.findChild<quorrel::ResultTable*>()->model()->rowCount(), settledParses, settledKib, parses,
                residentKib());
    return 0;
}
