#include "ui/main_window.h"

#include "core/comparison.h"
#include "line_input/line_input.h"
#include "request/request_comparison.h"
#include "ui/dropped_file.h"
#include "ui/input_request.h"
#include "ui/input_text.h"
#include "ui/recordings_window.h"
#include "ui/result_row_model.h"
#include "ui/result_table.h"
#include "ui/widget_names.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace quorrel {
namespace {

// The outer size, frame and title bar included.
constexpr QSize windowSize(618, 398);
constexpr int filterFontPixels = 16;
// The setting that remembers the check box "整个请求".
constexpr auto requestModeSetting = QLatin1StringView("requestMode");

// The top left corner that centres the frame on the primary screen's full
// geometry, each half rounded toward zero.
QPoint centredPosition()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return screen.topLeft() +
           QPoint((screen.width() - windowSize.width()) / 2, (screen.height() - windowSize.height()) / 2);
}

LineInput* makeInput(QWidget* window, const char* name, const QRect& rectangle)
{
    auto* input = new LineInput(window);
    input->setObjectName(name);
    input->setGeometry(rectangle);
    return input;
}

QPushButton* makeButton(QWidget* window, const char* name, const QString& caption, const QRect& rectangle)
{
    auto* button = new QPushButton(caption, window);
    button->setObjectName(name);
    button->setGeometry(rectangle);
    return button;
}

}  // namespace

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Quorrel"));
    // The frame is not known before the window is shown; fitFrame() takes
    // its size off the client area once it is.
    setFixedSize(windowSize);
    move(centredPosition());

    resultTable_ = new ResultTable(this);
    resultTable_->setObjectName(widget_name::resultTable);
    resultRows_ = new ResultRowModel(this);
    resultTable_->setModel(resultRows_);
    resultTable_->setGeometry(0, 0, 616, 264);

    firstInput_ = makeInput(this, widget_name::firstInput, {0, 272, 544, 32});
    auto* firstClearButton =
        makeButton(this, widget_name::firstClearButton, QStringLiteral("清空"), {552, 272, 56, 32});
    secondInput_ = makeInput(this, widget_name::secondInput, {0, 304, 544, 32});
    auto* secondClearButton =
        makeButton(this, widget_name::secondClearButton, QStringLiteral("清空"), {552, 304, 56, 32});

    requestBox_ = new QCheckBox(QStringLiteral("整个请求"), this);
    requestBox_->setObjectName(widget_name::requestBox);
    requestBox_->setGeometry(96, 344, 92, 24);
    requestBox_->setChecked(QSettings().value(requestModeSetting, false).toBool());
    // Created after the check box that shows it, so that Tab reaches it from
    // there, and Tab from the parse button still wraps round to the table.
    auto* recordingsButton =
        makeButton(this, widget_name::recordingsButton, QStringLiteral("比较记录…"), {456, 336, 96, 32});
    recordingsButton->setVisible(requestBox_->isChecked());

    auto* filterLabel = new QLabel(QStringLiteral("过滤字符:"), this);
    filterLabel->setObjectName(widget_name::filterLabel);
    filterLabel->setGeometry(192, 344, 64, 24);
    filterLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    filterInput_ = makeInput(this, widget_name::filterInput, {264, 344, 56, 24});
    filterInput_->setText(QString::fromLatin1(defaultFilter));
    filterInput_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont filterFont = filterInput_->font();
    filterFont.setPixelSize(filterFontPixels);
    filterFont.setWeight(QFont::Normal);
    filterInput_->setFont(filterFont);
    filterInput_->setCursorPosition(0);

    auto* parseButton = makeButton(this, widget_name::parseButton, QStringLiteral("一键解析"), {352, 336, 96, 32});

    QWidget* const tabOrder[] = {resultTable_, firstInput_,      firstClearButton, secondInput_, secondClearButton,
                                 requestBox_,  recordingsButton, filterInput_,     parseButton};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    connect(firstClearButton, &QPushButton::clicked, this, &MainWindow::onClearFirst);
    connect(secondClearButton, &QPushButton::clicked, this, &MainWindow::onClearSecond);
    connect(parseButton, &QPushButton::clicked, this, &MainWindow::onParse);
    connect(requestBox_, &QCheckBox::toggled, this, [recordingsButton](bool checked) {
        QSettings().setValue(requestModeSetting, checked);
        recordingsButton->setVisible(checked);
    });
    connect(recordingsButton, &QPushButton::clicked, this, &MainWindow::onOpenRecordings);
    firstInput_->installEventFilter(this);
    secondInput_->installEventFilter(this);

    resultTable_->setFocus();
}

void MainWindow::onClearFirst()
{
    setInputText(*firstInput_, "");
}

void MainWindow::onClearSecond()
{
    setInputText(*secondInput_, "");
}

void MainWindow::onParse()
{
    resultRows_->clearRows();
    const Text filterText = readInputText(*filterInput_);
    try {
        if (requestBox_->isChecked()) {
            compareInputRequests(filterText);
        } else {
            compareParameters(readInputText(*firstInput_), readInputText(*secondInput_), filterText, *resultRows_);
        }
    } catch (const std::length_error&) {
        // A comparison of requests may have written the sections before.
        resultRows_->clearRows();
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral("输入过长，无法解析：每个输入框最多 %1 字节。").arg(maxParameterStringSize));
    }
}

void MainWindow::onOpenRecordings()
{
    if (recordingsWindow_ == nullptr) {
        recordingsWindow_ = new RecordingsWindow(this);
    }
    recordingsWindow_->show();
    recordingsWindow_->raise();
    recordingsWindow_->activateWindow();
}

void MainWindow::openRecordings(const QString& first, const QString& second)
{
    onOpenRecordings();
    recordingsWindow_->openRecordings(first, second);
}

void MainWindow::compareInputRequests(const Text& filterText)
{
    if (!chooseOneEntry(*firstInput_) || !chooseOneEntry(*secondInput_)) {
        return;
    }
    const std::optional<Request> first = inputRequest(*firstInput_, QStringLiteral("第一个请求"));
    if (!first) {
        return;
    }
    const std::optional<Request> second = inputRequest(*secondInput_, QStringLiteral("第二个请求"));
    if (second) {
        compareRequests(*first, *second, filterText, *resultRows_);
    }
}

bool MainWindow::chooseOneEntry(LineInput& input)
{
    const std::optional<QString> chosen = chooseRecordedEntry(this, input.text());
    if (!chosen) {
        return false;
    }
    if (*chosen != input.text()) {
        input.replaceText(0, input.text().size(), *chosen);
    }
    return true;
}

std::optional<Request> MainWindow::inputRequest(const LineInput& input, const QString& name)
{
    try {
        return readInputRequest(input);
    } catch (const RequestError& error) {
        QMessageBox::warning(this, windowTitle(), messageAt(name, error.line(), QString::fromUtf8(error.what())));
        return std::nullopt;
    }
}

// A local file dragged over 编辑框1 or 编辑框2 is copied in, never moved, and
// taken here; anything else is left to the input. The file is read once the
// drop is over, so that the program it came from is not held up while it is
// read or while the user chooses a request from it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QWidget::eventFilter(watched, event);
    }
    const QString path = acceptDroppedFile(*static_cast<QDropEvent*>(event));
    if (path.isEmpty()) {
        return QWidget::eventFilter(watched, event);
    }
    if (type == QEvent::Drop) {
        auto* input = static_cast<LineInput*>(watched);
        QTimer::singleShot(0, this, [this, input, path] { takeDroppedFile(*input, path); });
    }
    return true;
}

void MainWindow::takeDroppedFile(LineInput& input, const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
    }
    if (file.error() != QFileDevice::NoError) {
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral("无法读取文件 %1：%2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    QString text = textOfFile(bytes);
    if (requestBox_->isChecked()) {
        std::optional<QString> chosen = chooseRecordedEntry(this, text);
        if (!chosen) {
            return;
        }
        text = std::move(*chosen);
    }
    input.replaceText(0, input.text().size(), text);
}

bool MainWindow::event(QEvent* event)
{
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (!frameFitted_) {
                fitFrame();
            }
            break;
        case QEvent::WindowStateChange:
            refuseMaximising();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

// Under a window manager the frame arrives after the window is shown. The
// first time it is known, the client area shrinks so that the frame keeps
// the outer size, and the frame is centred; later moves are the user's.
void MainWindow::fitFrame()
{
    const QSize outerSize = frameGeometry().size();
    if (outerSize == windowSize) {
        return;
    }
    setFixedSize(size() + windowSize - outerSize);
    move(centredPosition());
    frameFitted_ = true;
}

// A window manager may still ask for a maximised or full-screen window;
// the window stays in its normal state.
void MainWindow::refuseMaximising()
{
    const Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (windowState() & refused) {
        setWindowState(windowState() & ~refused);
    }
}

std::unique_ptr<MainWindow> openMainWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    window->activateWindow();
    return window;
}

}  // namespace quorrel
