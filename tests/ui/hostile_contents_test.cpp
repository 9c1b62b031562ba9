// MainWindow on the offscreen platform with hostile contents pasted into its
// inputs: cells of many MB, direction marks and overrides, control
// characters and U+0000. The window must show the rows the core makes of
// the same GB18030 bytes, and quorrel-cli too where it can read them.
#include "core/comparison.h"
#include "core/row_store.h"
#include "line_input/line_input.h"
#include "tests/ui/shown_table.h"
#include "ui/main_window.h"
#include "ui/qt_gb18030.h"
#include "ui/result_table.h"
#include "ui/widget_names.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using quorrel::LineInput;
using quorrel::MainWindow;
using quorrel::ResultTable;

namespace {

// Rows of cells, as the table shows them. Compared lists of lists print no
// cells on a failure, which keeps the log short with cells of many MB.
using Rows = QList<QStringList>;

constexpr qsizetype megabyte = 1'000'000;

// The rows the core makes of two bodies' bytes at the default filter.
Rows coreRows(const std::string& first, const std::string& second)
{
    quorrel::RowStore stored;
    quorrel::compareParameters(first, second, quorrel::defaultFilter, stored);
    Rows rows;
    for (int row = 0; row < stored.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < quorrel::resultColumnCount; ++column) {
            cells << quorrel::decodeGb18030ToQString(stored.cell(row, column));
        }
        rows << cells;
    }
    return rows;
}

// A cell of quorrel-cli's TSV output with its escapes undone.
QString unescapedTsvCell(const QString& cell)
{
    QString text;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        if (cell.at(i) == u'\\' && i + 1 < cell.size()) {
            const QChar escaped = cell.at(++i);
            text += escaped == u't' ? u'\t' : escaped == u'r' ? u'\r' : escaped == u'n' ? u'\n' : escaped;
        } else {
            text += cell.at(i);
        }
    }
    return text;
}

// The rows quorrel-cli --encoding gbk --format tsv prints for two bodies'
// bytes, read from files; its exit status is 0 or 1 when it compared them.
Rows cliRows(const std::string& first, const std::string& second)
{
    QTemporaryDir directory;
    const QString firstPath = directory.filePath(QStringLiteral("first"));
    const QString secondPath = directory.filePath(QStringLiteral("second"));
    std::ofstream(firstPath.toStdString(), std::ios::binary) << first;
    std::ofstream(secondPath.toStdString(), std::ios::binary) << second;
    QProcess cli;
    cli.start(QStringLiteral(QUORREL_CLI), {"--encoding", "gbk", "--format", "tsv", "@" + firstPath, "@" + secondPath});
    if (!cli.waitForFinished(60'000) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() > 1) {
        qWarning() << "quorrel-cli failed:" << cli.readAllStandardError();
        return {};
    }
    const QByteArray output = cli.readAllStandardOutput();
    QStringList lines = quorrel::decodeGb18030ToQString({output.constData(), std::size_t(output.size())}).split(u'\n');
    lines.removeFirst();  // the column titles
    lines.removeLast();   // after the last line feed
    Rows rows;
    for (const QString& line : lines) {
        QStringList cells;
        for (const QString& cell : line.split(u'\t')) {
            cells << unescapedTsvCell(cell);
        }
        rows << cells;
    }
    return rows;
}

// Every character U+0001..U+001F and U+007F.
QString controlCharacters()
{
    QString text;
    for (char16_t c = 1; c < 0x20; ++c) {
        text += QChar(c);
    }
    return text + QChar(0x7F);
}

QString nulCharacter()
{
    return QString(1, QChar(0));
}

}  // namespace

// A shown and active MainWindow, with its controls found by name.
class HostileContentsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> window_;
    ResultTable* table_ = nullptr;
    LineInput* firstInput_ = nullptr;
    LineInput* secondInput_ = nullptr;
    QPushButton* parseButton_ = nullptr;

    template <typename Control>
    Control* control(const char* name) const
    {
        return window_->findChild<Control*>(QString::fromUtf8(name));
    }

    // Pastes `text` into the empty `input` with Ctrl+V, as a user does.
    static void paste(LineInput* input, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        input->setFocus();
        QTest::keySequence(input, QKeySequence::Paste);
    }

    void pasteAndParse(const QString& first, const QString& second)
    {
        paste(firstInput_, first);
        paste(secondInput_, second);
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The pixels of the "value1" cell of the first row, as the table paints them.
    QImage firstValueCell() const
    {
        const QRect cell = table_->visualRect(table_->model()->index(0, 2));
        return table_->viewport()->grab(cell).toImage();
    }

private slots:
    void init()
    {
        window_ = quorrel::openMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        table_ = control<ResultTable>(quorrel::widget_name::resultTable);
        firstInput_ = control<LineInput>(quorrel::widget_name::firstInput);
        secondInput_ = control<LineInput>(quorrel::widget_name::secondInput);
        parseButton_ = control<QPushButton>(quorrel::widget_name::parseButton);
    }

    void cleanup() { window_.reset(); }

    void parseShowsTheCoresRows_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Whether quorrel-cli can read the bodies: it refuses a NUL byte,
        // and large bodies only take time there.
        QTest::addColumn<bool>("throughCli");

        const QString tenMegabytes(10 * megabyte, u'v');
        QTest::newRow("ten-megabyte-value") << "a=1&big=" + tenMegabytes + "&c=3"
                                            << "big=" + tenMegabytes + "x&a=1" << false;
        QTest::newRow("fifty-megabyte-paste")
            << "a=1&big=" + QString(50 * megabyte - 12, u'b') + "&c=3" << QStringLiteral("a=1&big=b") << false;
        QTest::newRow("direction-marks-and-overrides")
            << QStringLiteral("\u200Fa\u202E=\u202Ebc\u202C&\u2066k\u2069=\u2067x\u2068\u202D&\u202B=\u200E")
            << QStringLiteral("\u2066k\u2069=\u2067x\u2068\u202D&\u200Fa\u202E=\u202Ecb\u202C&\u202A=\u061C") << true;
        QTest::newRow("control-characters") << "c" + controlCharacters() + "=" + controlCharacters() + "v&k=1"
                                            << "k=2&c" + controlCharacters() + "=" + controlCharacters() + "v" << true;
        QTest::newRow("nul-characters") << "a" + nulCharacter() + "=1&b=" + nulCharacter() + "&" + nulCharacter() +
                                               "=" + nulCharacter()
                                        << nulCharacter() + "=" + nulCharacter() + "&b=x&a" + nulCharacter() + "=1"
                                        << false;
    }

    void parseShowsTheCoresRows()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, throughCli);
        pasteAndParse(first, second);
        // The pasted texts arrive whole; QVERIFY, since a failed QCOMPARE
        // would print both texts.
        QCOMPARE(firstInput_->text().size(), first.size());
        QVERIFY(firstInput_->text() == first);
        QVERIFY(secondInput_->text() == second);

        const std::string firstBytes = quorrel::encodeGb18030(first);
        const std::string secondBytes = quorrel::encodeGb18030(second);
        const Rows expected = coreRows(firstBytes, secondBytes);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(shownCells(*table_), expected);
        if (throughCli) {
            QCOMPARE(cliRows(firstBytes, secondBytes), expected);
        }
    }

    // A cell of 10 MB shows as the style shows any text too long for its
    // column, cut off with the eliding mark, and Ctrl+C still copies its
    // row whole.
    void tenMegabyteCellShowsElidedAndCopiesWhole()
    {
        const QString tenMegabytes(10 * megabyte, u'v');
        pasteAndParse("big=" + QString(300, u'v'), QStringLiteral("big=v"));
        QStyledItemDelegate styleAlone;
        table_->setItemDelegateForColumn(2, &styleAlone);
        const QImage elidedByTheStyle = firstValueCell();
        table_->setItemDelegateForColumn(2, nullptr);
        firstInput_->setText({});
        secondInput_->setText({});
        pasteAndParse("big=" + tenMegabytes, QStringLiteral("big=v"));
        QCOMPARE(table_->model()->rowCount(), 1);
        QCOMPARE(firstValueCell(), elidedByTheStyle);

        table_->setFocus();
        table_->selectRow(0);
        QTest::keySequence(table_, QKeySequence::Copy);
        const QString copied = QApplication::clipboard()->text();
        QCOMPARE(copied.size(), 10 * megabyte + 10);
        QVERIFY(copied == "1\tbig\t" + tenMegabytes + "\tv\t×");

        // Fitting the column to its texts, as a double click on the
        // divider does, measures only the start of the text and makes the
        // column no wider than the screen.
        table_->resizeColumnToContents(2);
        QVERIFY(table_->columnWidth(2) > 200);
        // The grid line takes a pixel beyond the cell.
        QVERIFY(table_->columnWidth(2) <= table_->screen()->geometry().width() + 1);
    }
};

QTEST_MAIN(HostileContentsTest)
#include "hostile_contents_test.moc"
