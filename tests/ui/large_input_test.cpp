// MainWindow with an input of more bytes than a parse takes. Holding the
// text needs about 7 GB of memory, so the test is labelled large_memory and
// left out of scripts/test; run it by hand with
//   ctest --test-dir build --label-regex large_memory --output-on-failure
#include "line_input/line_input.h"
#include "ui/input_text.h"
#include "ui/main_window.h"
#include "ui/result_table.h"
#include "ui/widget_names.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class LargeInputTest : public QObject {
    Q_OBJECT

private slots:
    void tooLongInputIsRefusedAndKept()
    {
        const std::unique_ptr<quorrel::MainWindow> window = quorrel::openMainWindow();
        auto* firstInput = window->findChild<quorrel::LineInput*>(quorrel::widget_name::firstInput);
        auto* table = window->findChild<quorrel::ResultTable*>(quorrel::widget_name::resultTable);

        // "中" is two bytes: one character more than half the longest text.
        const std::size_t characters = 1'073'741'824;
        std::string tooLong;
        tooLong.reserve(2 * characters + 2);
        tooLong += "a=";
        for (std::size_t i = 0; i < characters; ++i) {
            tooLong += "\xD6\xD0";
        }
        quorrel::setInputText(*firstInput, tooLong);

        QString boxText;
        QTimer::singleShot(0, [&boxText] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            boxText = box->text();
            box->accept();
        });
        QTest::mouseClick(window->findChild<QPushButton*>(quorrel::widget_name::parseButton), Qt::LeftButton);

        QCOMPARE(boxText, QStringLiteral("输入过长，无法解析：每个输入框最多 2147483647 字节。"));
        QCOMPARE(table->model()->rowCount(), 0);
        QVERIFY(quorrel::readInputText(*firstInput) == tooLong);
    }
};

QTEST_MAIN(LargeInputTest)
#include "large_input_test.moc"
