// ResultTable and its ResultRowModel on the offscreen platform: the columns,
// the model's write operations, the GBK cells, and what the user can and
// cannot do to the table.
#include "ui/result_table.h"
#include "tests/ui/shown_table.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using quorrel::ResultRowModel;
using quorrel::ResultTable;

namespace {

// Reads through the model the table holds, with data()'s default display role, so it returns the
// text the view shows rather than the bytes stored.
QString cell(const ResultTable& table, int row, int column)
{
    return table.model()->index(row, column).data().toString();
}

// Appends one row per entry, each entry's cells given from column 0 on.
void appendRows(ResultRowModel& model, const std::vector<std::vector<std::string>>& rows)
{
    // Each entry appends one row and then writes its cells from column 0 on; an empty entry leaves
    // a row whose five cells all read empty.
    for (const auto& cells : rows) {
        // appendRow returns the index of the row it added, which is where the cells that follow
        // are written.
        const int row = model.appendRow();
        for (std::size_t column = 0; column < cells.size(); ++column) {
            // The entry's index is a std::size_t and setCell takes an int, hence the cast.
            model.setCell(row, static_cast<int>(column), cells[column]);
        }
    }
}

// Every cell of `table`, row by row.
QStringList allCells(const ResultTable& table)
{
    // Flattens shownCells row by row, so one comparison checks both order and count: three rows of
    // five columns give 15 entries.
    QStringList cells;
    for (const QStringList& row : shownCells(table)) {
        cells << row;
    }
    return cells;
}

// The plain text of the tooltip that a rest of the pointer at `point` of
// `widget` brings up; a null string for none.
QString toolTipAt(QWidget* widget, QPoint point)
{
    // Hides any tooltip left by an earlier call and waits until it is gone, since otherwise the
    // isVisible check below could see the old one; the returned sentence makes the caller's
    // QCOMPARE fail with a readable reason.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) {
        return QStringLiteral("an earlier tooltip stayed");
    }
    // A ToolTip help event carries the point in the widget's own coordinates and again in global
    // ones; sendEvent delivers it at once, so the tooltip's state can be read on the next line.
    QHelpEvent event(QEvent::ToolTip, point, widget->mapToGlobal(point));
    QCoreApplication::sendEvent(widget, &event);
    if (!QToolTip::isVisible()) {
        return {};
    }
    // The tooltip text is turned into plain text by a QTextDocument, so callers compare characters
    // and line breaks, not markup.
    QTextDocument document;
    document.setHtml(QToolTip::text());
    return document.toPlainText();
}

QString toolTipOverCell(ResultTable& table, int row, int column)
{
    // visualRect is in viewport coordinates, so the event goes to the viewport, at the centre of
    // the cell.
    return toolTipAt(table.viewport(), table.visualRect(table.model()->index(row, column)).center());
}

}  // namespace

// Each test builds its own ResultRowModel and ResultTable on the stack, so no rows, selection or
// size carry from one test to the next.
class ResultTableTest : public QObject {
    Q_OBJECT

private slots:
    // The alignment is masked with AlignHorizontal_Mask, so only the left alignment is checked and
    // any vertical flag is ignored.
    void startsWithItsColumnsAndNoRows()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        const QStringList titles = {"id", "type", "value1", "value2", "state"};
        const int widths[] = {60, 100, 200, 200, 50};
        QCOMPARE(table.model()->columnCount(), 5);
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(table.model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
            QCOMPARE(table.model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                         Qt::AlignHorizontal_Mask,
                     int(Qt::AlignLeft));
            QCOMPARE(table.columnWidth(column), widths[column]);
        }
        QCOMPARE(table.model()->rowCount(), 0);
        QVERIFY(table.verticalHeader()->isHidden());
    }

    // appendRow hands out indexes 0, 1, 2 and starts again from 0 after clearRows; clearing twice
    // in a row still leaves all five columns in the header.
    void appendRowCountsFromZeroAfterEveryClear()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        QCOMPARE(rows.appendRow(), 0);
        QCOMPARE(rows.appendRow(), 1);
        QCOMPARE(rows.appendRow(), 2);
        rows.clearRows();
        QCOMPARE(table.model()->rowCount(), 0);
        QCOMPARE(rows.appendRow(), 0);
        rows.clearRows();
        rows.clearRows();
        QCOMPARE(table.model()->rowCount(), 0);
        QCOMPARE(table.horizontalHeader()->count(), 5);
    }

    // The empty middle entry gives a row of five empty cells, and writing "" over "c" empties that
    // cell rather than leaving the old text.
    void cellsKeepTheLastText()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        appendRows(rows, {{"1", "a"}, {}, {"3", "c"}});
        rows.setCell(0, 1, "b");
        rows.setCell(2, 1, "");
        QCOMPARE(allCells(table), (QStringList{"1", "b", "", "", "", "", "", "", "", "", "3", "", "", "", ""}));
    }

    // A row's cells set at once, then one of them again; a row outside the
    // table changes nothing.
    void cellsSetTogetherReadBackEach()
    {
        // Row -1 and row 2, which equals the row count, lie outside the table and are ignored;
        // setCell then replaces only column 3 of a row that setCells wrote whole.
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        appendRows(rows, {{"1", "a"}, {}});
        rows.setCells(1, {"2", "b", "", "y", "\xA1\xC1"});
        rows.setCells(-1, {"x", "x", "x", "x", "x"});
        rows.setCells(2, {"x", "x", "x", "x", "x"});
        rows.setCell(1, 3, "z");
        QCOMPARE(allCells(table), (QStringList{"1", "a", "", "", "", "2", "b", "", "z", QStringLiteral("×")}));
    }

    void setCellOutsideTheTableChangesNothing_data()
    {
        // Each case lies just outside one edge: row -1 or the row count 2, column -1 or the column
        // count 5.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("row-minus-one") << -1 << 0;
        QTest::newRow("row-past-the-end") << 2 << 0;
        QTest::newRow("column-minus-one") << 0 << -1;
        QTest::newRow("column-five") << 0 << 5;
    }

    void setCellOutsideTheTableChangesNothing()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        // The second row has only its id set, so the snapshot also holds empty cells that a stray
        // write could fill.
        appendRows(rows, {{"1", "a", "x", "y", "z"}, {"2"}});
        const QStringList before = allCells(table);
        rows.setCell(row, column, "changed");
        QCOMPARE(allCells(table), before);
    }

    // The rows appended or removed while one event is handled reach the
    // views as one model reset, with no notice for each cell; a row written
    // later is announced on its own, a row or column outside the table not.
    void viewsLearnOfAnEventsRowsAtOnce()
    {
        // No view is attached here; the spies see the model's own signals.
        ResultRowModel rows;
        QSignalSpy resetsBegun(&rows, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy resetsEnded(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
        // All 1,000 appends and writes happen before the event loop runs, and the test expects
        // them to start a single reset whose end waits for the loop.
        for (int row = 0; row < 1'000; ++row) {
            rows.setCells(rows.appendRow(), {"1", "a", "x", "y", "z"});
            rows.setCell(row, 2, "v");
        }
        QCOMPARE(resetsBegun.count(), 1);
        QCOMPARE(resetsEnded.count(), 0);
        // QTRY_COMPARE spins the event loop, which lets the pending reset end; before that, the
        // test expects no dataChanged for any of the 2,000 writes.
        QTRY_COMPARE(resetsEnded.count(), 1);
        QCOMPARE(rows.rowCount(), 1'000);
        QCOMPARE(changes.count(), 0);

        // Once the reset has ended, rows 7 and 8 each give one dataChanged; row 1,000 equals the
        // row count, and column 5 and row -1 are outside the table, so the count stays at 2.
        rows.setCell(7, 3, "w");
        rows.setCells(8, {"9", "b", "", "", ""});
        rows.setCell(1'000, 0, "x");
        rows.setCell(7, 5, "x");
        rows.setCells(-1, {"x", "x", "x", "x", "x"});
        QCOMPARE(changes.count(), 2);
        // Each change must span the whole row, from column 0 to column 4, whether one cell or all
        // five were written.
        for (const auto& [change, row] : {std::pair{changes.at(0), 7}, std::pair{changes.at(1), 8}}) {
            QCOMPARE(change.at(0).toModelIndex(), rows.index(row, 0));
            QCOMPARE(change.at(1).toModelIndex(), rows.index(row, 4));
        }

        // Two clears before the loop runs make one more reset, not two.
        rows.clearRows();
        rows.clearRows();
        QCOMPARE(resetsBegun.count(), 2);
        QTRY_COMPARE(resetsEnded.count(), 2);
        // Clearing a model that is already empty, after its reset has ended, is expected to begin
        // no reset at all.
        rows.clearRows();
        QCoreApplication::processEvents();
        QCOMPARE(resetsBegun.count(), 2);
        QCOMPARE(changes.count(), 2);
    }

    void cellsShowGbkBytes_data()
    {
        // Each case pairs raw bytes with the text the cell is expected to show, including a lone
        // trailing byte that shows as U+FFFD and a leading U+FEFF that is kept rather than dropped
        // as a byte order mark.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("square-root") << QByteArray("\xA1\xCC") << QStringLiteral("√");
        QTest::newRow("times") << QByteArray("\xA1\xC1") << QStringLiteral("×");
        QTest::newRow("chinese") << QByteArray("\xD6\xD0\xCE\xC4") << QStringLiteral("中文");
        QTest::newRow("outside-gbk") << QByteArray("\x94\x39\xFC\x36") << QStringLiteral("😀");
        QTest::newRow("lone-first-byte") << QByteArray("a\x81") << QStringLiteral("a\uFFFD");
        QTest::newRow("leading-zero-width-no-break-space") << QByteArray(
                                                                  "\x84\x31\x95\x33"
                                                                  "a")
                                                           << QStringLiteral("\uFEFFa");
    }

    void cellsShowGbkBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        // The bytes reach the model unchanged as a std::string in column 4, and cell() reads them
        // back as display text.
        rows.setCell(rows.appendRow(), 4, bytes.toStdString());
        QCOMPARE(cell(table, 0, 4), shown);
    }

    // A cell holds its whole text, however narrow the column.
    void longTextIsHeldWhole()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        // Ten thousand bytes go in, and the display role must give all of them back, whatever the
        // column's width.
        const std::string text(10'000, 'v');
        rows.setCell(rows.appendRow(), 2, text);
        QCOMPARE(cell(table, 0, 2).toStdString(), text);
    }

    // The start of a cell's text that painting takes: whole characters
    // only, decoded from as few bytes as it needs.
    void textStartEndsBetweenCharacters_data()
    {
        // longest counts UTF-16 units, and a surrogate pair is never split: "ab" plus an emoji
        // with longest 3 gives "ab…", and with longest 4 it gives "ab😀…". Text that fits whole
        // gets no mark, so "abc" with 3 stays "abc".
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("longest");
        QTest::addColumn<QString>("start");
        // One hundred copies of a four-byte sequence make 400 bytes; with longest 10 the expected
        // start is five two-unit characters and the mark.
        const QByteArray smiles = QByteArray("\x94\x39\xFC\x36").repeated(100);
        QTest::newRow("short-text-whole") << QByteArray("abc") << 3 << QStringLiteral("abc");
        QTest::newRow("cut-with-mark") << QByteArray("abcd") << 3 << QStringLiteral("abc…");
        QTest::newRow("cut-before-a-surrogate-pair") << QByteArray("ab\x94\x39\xFC\x36") << 3 << QStringLiteral("ab…");
        QTest::newRow("cut-after-a-surrogate-pair") << QByteArray(
                                                           "ab\x94\x39\xFC\x36"
                                                           "c")
                                                    << 4 << QStringLiteral("ab😀…");
        QTest::newRow("four-byte-characters") << smiles << 10 << QStringLiteral("😀😀😀😀😀…");
        QTest::newRow("two-byte-characters")
            << QByteArray("\xD6\xD0\xCE\xC4").repeated(50) << 3 << QStringLiteral("中文中…");
        QTest::newRow("lone-first-byte-kept") << QByteArray("a\x81") << 2 << QStringLiteral("a\uFFFD");
        QTest::newRow("nothing-wanted") << QByteArray("a") << 0 << QStringLiteral("…");
    }

    void textStartEndsBetweenCharacters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, longest);
        QFETCH(QString, start);
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        rows.setCell(rows.appendRow(), 2, bytes.toStdString());
        // textStart is asked through the table's own model index, the same index painting would
        // use.
        QCOMPARE(rows.textStart(table.model()->index(0, 2), longest), start);
    }

    // A cell shown cut off has a tooltip with its whole text, in lines of
    // 80 characters; one that fits has none. The text shows as it is.
    void toolTipShowsACutOffCellWhole_data()
    {
        // Lines break at 80 characters: 300 bytes give 80, 80, 80 and 60. One followed by 100
        // spaces gives 80 and 21, so the spaces are kept. In the emoji case the pair stays whole
        // on the first line, which ends after the emoji at 81 units. Text holding a line break
        // keeps it in the tooltip.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("toolTip");
        const QString v80(80, u'v');
        QTest::newRow("fits") << QByteArray("1") << QString();
        QTest::newRow("spaces-after") << QByteArray("1").append(100, ' ')
                                      << u'1' + QString(79, u' ') + u'\n' + QString(21, u' ');
        QTest::newRow("cut-off") << QByteArray(300, 'v') << v80 + u'\n' + v80 + u'\n' + v80 + u'\n' + QString(60, u'v');
        QTest::newRow("looks-like-markup")
            << QByteArray("<b>x</b>&amp;").append(40, 'm') << QStringLiteral("<b>x</b>&amp;") + QString(40, u'm');
        QTest::newRow("emoji-kept-whole-at-line-end") << QByteArray(79, 'e').append("\x94\x39\xFC\x36").append(20, 'f')
                                                      << QString(79, u'e') + QStringLiteral("😀\n") + QString(20, u'f');
        QTest::newRow("two-lines") << QByteArray("a\nb") << QStringLiteral("a\nb");
    }

    void toolTipShowsACutOffCellWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, toolTip);
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        // At 616 by 264 the table keeps its starting column widths, so column 2 cuts off 300 bytes
        // while the "1" in column 3 fits and has no tooltip.
        table.resize(616, 264);
        appendRows(rows, {{"1", "a", bytes.toStdString(), "1", "\xA1\xC1"}});
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCOMPARE(toolTipOverCell(table, 0, 2), toolTip);
        QCOMPARE(toolTipOverCell(table, 0, 3), QString());
    }

    // Bytes that are no GBK read in the tooltip as the cell shows them.
    void toolTipReadsTheTextTheCellShows()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        table.resize(616, 264);
        // The bytes begin with sequences the cell shows as U+FFFD and end with a lone byte; the
        // tooltip is then checked against the cell's own text.
        QByteArray bytes = QByteArray("\x81\x7F\xFF\x81\x40\x84\x31\x95\x33").append(100, 'w').append("\x81");
        appendRows(rows, {{"1", "a", bytes.toStdString()}});
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QString shown = cell(table, 0, 2);
        QVERIFY(shown.startsWith(QStringLiteral("\uFFFD")));
        // The tooltip's line breaks are removed before comparing, since only the wrapping into
        // 80-character lines may differ from the cell.
        QCOMPARE(toolTipOverCell(table, 0, 2).remove(u'\n'), shown);
    }

    // Of a value of 10 MB the tooltip shows the first 1,000 characters and
    // says how much there is.
    void toolTipOfAHugeValueIsCapped()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        table.resize(616, 264);
        // Five Mi copies of a two-byte sequence make 10 MiB, which is 10,485,760 bytes; the test's
        // copy is cleared after it is written so that only the model keeps the data.
        QByteArray chinese = QByteArray("\xD6\xD0").repeated(5 * 1024 * 1024);
        appendRows(rows, {{"1", "a", chinese.toStdString()}});
        chinese.clear();
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QStringList lines = toolTipOverCell(table, 0, 2).split(u'\n');
        // Twelve full lines of 80 make 960 characters and a 13th line of 40 makes 1,000, followed
        // by U+2026; the 14th line gives the counts.
        QCOMPARE(lines.size(), 14);
        for (qsizetype line = 0; line < 12; ++line) {
            QCOMPARE(lines[line], QString(80, QChar(0x4E2D)));
        }
        QCOMPARE(lines[12], QString(40, QChar(0x4E2D)) + QChar(0x2026));
        // %L1 and %L2 format with the locale's digit grouping, so the expected text groups digits
        // the same way the tooltip does.
        QCOMPARE(lines[13], QStringLiteral("(the first %L1 characters of %L2 bytes; Ctrl+C copies the whole row)")
                                .arg(1000)
                                .arg(10 * 1024 * 1024));
    }

    // A column title cut off by a narrow column has a tooltip too.
    void toolTipShowsACutOffColumnTitle()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        table.resize(616, 264);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QHeaderView* titles = table.horizontalHeader();
        // The point lies 5 pixels inside the section, at mid-height, in the header viewport's
        // coordinates.
        const auto overTitle = [&](int column) {
            const QPoint point(titles->sectionViewportPosition(column) + 5, titles->height() / 2);
            return toolTipAt(titles->viewport(), point);
        };
        // At its starting width "value1" fits and has no tooltip; at 20 pixels it is cut off and
        // gets one, while column 1, left as it was, still has none.
        QCOMPARE(overTitle(2), QString());
        table.setColumnWidth(2, 20);
        QCOMPARE(overTitle(2), QStringLiteral("value1"));
        QCOMPARE(overTitle(1), QString());
    }

    void pressOnAColumnTitleChangesNothing()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        table.resize(616, 264);
        // The ids run in descending order, so a sort started by the click would reorder the cells,
        // and the test would see it.
        appendRows(rows, {{"3", "c"}, {"2", "b"}, {"1", "a"}});
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.selectRow(1);
        const QStringList before = allCells(table);
        QHeaderView* titles = table.horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(1) + 10, titles->height() / 2));
        QCOMPARE(allCells(table), before);
        QCOMPARE(table.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table.selectionModel()->selectedRows().first().row(), 1);
        QVERIFY(table.selectionModel()->selectedColumns().isEmpty());
    }

    void doubleClickOpensNoEditor()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        table.resize(616, 264);
        appendRows(rows, {{"1", "a", "1", "1", "\xA1\xCC"}});
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QRect cellRectangle = table.visualRect(table.model()->index(0, 2));
        // A double-click and F2 are both usual ways to start an edit; the table must open neither,
        // which the missing QLineEdit child and the unchanged text show.
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cellRectangle.center());
        QTest::keyClick(table.viewport(), Qt::Key_F2);
        QVERIFY(table.findChild<QLineEdit*>() == nullptr);
        QCOMPARE(cell(table, 0, 2), QStringLiteral("1"));
    }

    void selectionShowsOnlyWhileTheTableHasTheFocus()
    {
        ResultRowModel rows;
        QWidget window;
        // The table and a line edit share one window, so the focus can move from the table without
        // the window losing activation.
        auto* table = new ResultTable(&window);
        table->setModel(&rows);
        table->setGeometry(0, 0, 616, 200);
        auto* input = new QLineEdit(&window);
        input->setGeometry(0, 210, 100, 24);
        appendRows(rows, {{"1", "a", "1"}});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        table->setFocus();
        table->selectRow(0);
        // A spot in the empty cell "value2" of the selected row.
        const QPoint spot = table->visualRect(table->model()->index(0, 3)).center();
        // Grabs the viewport afresh on each call; column 3 of the row is empty, so the pixel shows
        // only the selection colour or the white background.
        const auto colourAtSpot = [&] { return table->viewport()->grab().toImage().pixelColor(spot); };
        QVERIFY(colourAtSpot() != QColor(Qt::white));
        input->setFocus();
        // With the focus gone the highlight is expected to disappear, yet the selection model
        // still holds the row.
        QCOMPARE(colourAtSpot(), QColor(Qt::white));
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    }

    void newRowsShowFromTheTop()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        table.resize(616, 264);
        // Two hundred rows are more than fit into 264 pixels, so scrolling to the bottom moves row
        // 0 out of view.
        const std::vector<std::vector<std::string>> written(200, {"1", "a", "1"});
        appendRows(rows, written);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.scrollToBottom();
        QVERIFY(table.rowAt(0) > 0);
        rows.clearRows();
        appendRows(rows, written);
        // Processing events lets the reset from clearRows end, and the test expects the view to
        // show row 0 at the top again.
        QCoreApplication::processEvents();
        QCOMPARE(table.rowAt(0), 0);
    }

    void rowsAreOneLineHigh()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        table.resize(616, 264);
        appendRows(rows, std::vector<std::vector<std::string>>(50, {"1", "a", "1"}));
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Each row must be at least one line of the table's font high and at most 6 pixels more,
        // so that the row under the viewport's last pixel is row 10 or later.
        const int lineHeight = table.fontMetrics().height();
        QVERIFY(table.rowHeight(0) >= lineHeight);
        QVERIFY(table.rowHeight(0) <= lineHeight + 6);
        QVERIFY(table.rowAt(table.viewport()->height() - 1) >= 10);
    }

    // The current cell of a selected row looks like the other cells of the
    // row: no focus frame of its own.
    void currentCellHasNoFocusFrame()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        appendRows(rows, {{"1", "a", "1"}});
        table.show();
        QVERIFY(QTest::qWaitForWindowActive(&table));
        table.setFocus();
        table.selectRow(0);
        table.setCurrentIndex(table.model()->index(0, 3));
        const QRect current = table.visualRect(table.model()->index(0, 3));
        const QRect other = table.visualRect(table.model()->index(0, 4));
        const QImage image = table.viewport()->grab().toImage();
        // Both spots sit 2 pixels inside the current cell's left edge, where a focus frame would
        // be drawn, and are compared with the centre of the empty cell in column 4.
        for (const QPoint& edge :
             {current.topLeft() + QPoint(2, 2), QPoint(current.left() + 2, current.center().y())}) {
            QCOMPARE(image.pixelColor(edge), image.pixelColor(other.center()));
        }
    }

    // Rows written in sections show a title row above each section's rows;
    // the comparison still writes the stored rows by their own indexes.
    // Rows written before any section stand above the first title, and a
    // section without rows is a title alone.
    void sectionsShowTitleRows()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        // Row 0 is written before any section, so it shows above the first title and has no title
        // of its own.
        rows.setCells(rows.appendRow(), {"0", "before", "", "", ""});
        rows.beginSection("request");
        rows.setCells(rows.appendRow(), {"1", "method", "GET", "GET", "\xA1\xCC"});
        rows.beginSection("query");
        rows.beginSection("cookie");
        // appendRow returns stored indexes 2 and 3, not the shown rows 5 and 6, since title rows
        // are not counted.
        QCOMPARE(rows.appendRow(), 2);
        QCOMPARE(rows.appendRow(), 3);
        rows.setCells(2, {"1", "s", "1", "", "\xA1\xC1"});
        // rowCount counts shown rows: four stored rows plus three titles give 7.
        QCOMPARE(rows.rowCount(), 7);
        // The model reset ends when the event loop runs.
        QCoreApplication::processEvents();
        // Written after the reset, a stored row tells the views of the row
        // that shows it.
        QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
        rows.setCells(3, {"2", "t", "2", "2", "\xA1\xCC"});
        QCOMPARE(changes.count(), 1);
        // Stored row 3 shows as row 6 (titles at 1, 3 and 4 sit above it), so the change names
        // index(6, 0).
        QCOMPARE(changes.at(0).at(0).toModelIndex(), rows.index(6, 0));

        QCOMPARE(shownRows(table), (QStringList{"0|before|||", "request||||", "1|method|GET|GET|√", "query||||",
                                                "cookie||||", "1|s|1||×", "2|t|2|2|√"}));
        for (int row = 0; row < rows.rowCount(); ++row) {
            // Titles are the shown rows 1, 3 and 4; they cannot be selected and span all five
            // columns.
            const bool title = row == 1 || row == 3 || row == 4;
            QCOMPARE(rows.isSectionTitle(row), title);
            QCOMPARE(rows.flags(rows.index(row, 2)).testFlag(Qt::ItemIsSelectable), !title);
            QCOMPARE(table.columnSpan(row, 0), title ? 5 : 1);
        }
        // byteCount is asked through a shown index: row 5 holds the stored "1" in column 2, one
        // byte.
        QCOMPARE(rows.byteCount(rows.index(5, 2)), std::size_t{1});

        rows.clearRows();
        QCoreApplication::processEvents();
        QCOMPARE(rows.rowCount(), 0);
        // After the cleared reset the span of the old title row is gone, and the next row appended
        // takes no title.
        QCOMPARE(table.columnSpan(1, 0), 1);
        rows.setCells(rows.appendRow(), {"1", "a", "1", "1", ""});
        QCOMPARE(rows.isSectionTitle(0), false);
    }

    // Keys pass a title row by, from the first key on though a title is the
    // first row, and a copy takes the real row selected.
    void keysPassSectionTitlesBy()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        // Shown rows are 0 the "query" title, 1 the first row, 2 the "body" title and 3 the second
        // row.
        rows.beginSection("query");
        rows.setCells(rows.appendRow(), {"1", "a", "1", "1", "\xA1\xCC"});
        rows.beginSection("body");
        rows.setCells(rows.appendRow(), {"1", "b", "2", "", "\xA1\xC1"});
        table.show();
        QVERIFY(QTest::qWaitForWindowActive(&table));
        table.setFocus();
        // Ctrl+End lands on row 3; Up skips title 2 to row 1, stays there because row 0 is a
        // title, and Down skips to row 3.
        QTest::keyClick(&table, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(table.currentIndex().row(), 3);
        QTest::keySequence(&table, QKeySequence::Copy);
        // The copy joins the five shown cells with tabs, and the empty value2 gives two tabs in a
        // row.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\tb\t2\t\t×"));
        QTest::keyClick(&table, Qt::Key_Up);
        QCOMPARE(table.currentIndex().row(), 1);
        QTest::keyClick(&table, Qt::Key_Up);
        QCOMPARE(table.currentIndex().row(), 1);
        QTest::keyClick(&table, Qt::Key_Down);
        QCOMPARE(table.currentIndex().row(), 3);
    }

    void copyTakesTheWholeSelectedRow()
    {
        ResultRowModel rows;
        ResultTable table;
        table.setModel(&rows);
        appendRows(rows, {{"1", "a", "1", "1", "\xA1\xCC"}, {"2", "b", "2", "", "\xA1\xC1"}});
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.setFocus();
        table.selectRow(1);
        // The current cell is in column 2, yet the copy takes all five cells of row 1.
        table.setCurrentIndex(table.model()->index(1, 2));
        QTest::keySequence(&table, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2\tb\t2\t\t×"));
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot in turn; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ResultTableTest)
#include "result_table_test.moc"
