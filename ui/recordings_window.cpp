/*
 * Builds the comparing window and ties its controls to a RecordingReader. The constructor restores
 * size and ignored names from QSettings, lays out the controls and connects them. Opening a file
 * only records its path in readPaths_ and calls compareAgain, which hands the paths, the
 * recordings already held and the current options to the reader. Its progressed, compared and
 * failed signals arrive at showProgress, takeCompared and refuseFile. takeCompared replaces
 * compared_, refills the pair list and chooses a pair; through the list's current-row handler this
 * sets chosenPair_, an index into compared_.pairs, and showChosenPair fills the result rows with
 * comparePair.
 */
#include "ui/recordings_window.h"

#include "core/comparison.h"
#include "gb18030/percent_decoded_cell.h"
#include "ui/input_request.h"
#include "ui/pair_list_model.h"
#include "ui/pair_requests_dialog.h"
#include "ui/qt_gb18030.h"
#include "ui/recording_side.h"
#include "ui/result_row_model.h"
#include "ui/result_table.h"
#include "ui/widget_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace quorrel {
namespace {

constexpr QSize defaultSize(960, 680);
// QSettings keys; the window size is saved in the destructor and the ignored-names text when it
// changes.
constexpr auto sizeSetting = QLatin1StringView("recordingsWindowSize");
constexpr auto ignoredNamesSetting = QLatin1StringView("ignoredNames");
// One width per column of the pair list; the last column also stretches to fill the rest.
constexpr std::array<int, 7> pairColumnWidths = {60, 70, 260, 260, 60, 60, 80};
// Pixels a row of the list takes beyond one line of text, as in the
// result table.
constexpr int rowMargin = 4;

// The names that the text of "忽略" lists, as the core's bytes.
std::vector<Text> namesListed(const QString& text)
{
    // Static, so it is compiled once. It splits on runs of ASCII commas, fullwidth commas and
    // white space; SkipEmptyParts drops the empty parts that leading or trailing separators leave.
    // For example, " a，b  c," gives a, b and c.
    static const QRegularExpression separators(QStringLiteral("[,，\\s]+"));
    std::vector<Text> names;
    for (const QString& name : text.split(separators, Qt::SkipEmptyParts)) {
        // Encoded to GB18030, the core's bytes, so the names compare with the bytes of the
        // recordings.
        names.push_back(encodeGb18030(name));
    }
    return names;
}

// Sets the object name and returns the same widget, so creating and naming fit in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

QTableView* makePairList(QWidget* parent, PairListModel* pairs)
{
    auto* list = named(new QTableView(parent), widget_name::pairList);
    list->setModel(pairs);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setTabKeyNavigation(false);
    list->setWordWrap(false);
    list->verticalHeader()->hide();
    // A fixed size with minimum 0 makes each row exactly one text line plus rowMargin; with a font
    // 16 pixels high, rows are 20 pixels.
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setMinimumSectionSize(0);
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + rowMargin);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t column = 0; column < pairColumnWidths.size(); ++column) {
        list->setColumnWidth(static_cast<int>(column), pairColumnWidths[column]);
    }
    return list;
}

}  // namespace

RecordingsWindow::RecordingsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("比较记录"));
    // Falls back to defaultSize when no size has been saved yet.
    resize(QSettings().value(sizeSetting, defaultSize).toSize());
    // Parented to the window, so the reader's destructor, which waits for its threads, runs when
    // the window goes.
    reader_ = new RecordingReader(this);

    sides_ = {named(new RecordingSide(QStringLiteral("第一份记录"), this), widget_name::firstSide),
              named(new RecordingSide(QStringLiteral("第二份记录"), this), widget_name::secondSide)};
    skipStaticBox_ = named(new QCheckBox(QStringLiteral("忽略静态资源"), this), widget_name::skipStaticBox);
    matchHostBox_ = named(new QCheckBox(QStringLiteral("匹配主机"), this), widget_name::matchHostBox);
    decodeBox_ = named(new QComboBox(this), widget_name::decodeBox);
    // This item has no data, so currentData is invalid and shownRowOptions sets no decodeCell.
    decodeBox_->addItem(QStringLiteral("不解码"));
    decodeBox_->addItem(QStringLiteral("UTF-8"), static_cast<int>(Charset::Utf8));
    decodeBox_->addItem(QStringLiteral("GBK"), static_cast<int>(Charset::Gb18030));
    ignoredNamesInput_ = named(new QLineEdit(this), widget_name::ignoredNamesInput);
    ignoredNamesInput_->setPlaceholderText(QStringLiteral("不比较的名称，以逗号或空格分隔"));
    ignoredNamesInput_->setText(QSettings().value(ignoredNamesSetting).toString());
    // Parsed from the restored text, so the first comparison already leaves these names out, and
    // later edits can be compared against it.
    ignoredNames_ = namesListed(ignoredNamesInput_->text());
    progressBar_ = named(new QProgressBar(this), widget_name::progressBar);
    cancelButton_ = named(new QPushButton(QStringLiteral("取消"), this), widget_name::cancelButton);
    pairs_ = new PairListModel(this);
    pairList_ = makePairList(this, pairs_);
    resultTable_ = named(new ResultTable(this), widget_name::pairRows);
    resultRows_ = new ResultRowModel(this);
    resultTable_->setModel(resultRows_);
    onlyDifferencesBox_ = named(new QCheckBox(QStringLiteral("只看差异"), this), widget_name::onlyDifferencesBox);
    showRequestsButton_ = named(new QPushButton(QStringLiteral("显示请求"), this), widget_name::showRequestsButton);
    // Enabled by showChosenPair only once a pair is chosen.
    showRequestsButton_->setEnabled(false);
    // The progress bar and "取消" stay hidden until a reading starts.
    endProgress();

    auto* sidesRow = new QHBoxLayout;
    sidesRow->addWidget(sides_[0]);
    sidesRow->addWidget(sides_[1]);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addWidget(skipStaticBox_);
    optionsRow->addWidget(matchHostBox_);
    optionsRow->addSpacing(16);
    optionsRow->addWidget(new QLabel(QStringLiteral("解码"), this));
    optionsRow->addWidget(decodeBox_);
    optionsRow->addSpacing(16);
    optionsRow->addWidget(new QLabel(QStringLiteral("忽略"), this));
    optionsRow->addWidget(ignoredNamesInput_, 1);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progressBar_, 1);
    progressRow->addWidget(cancelButton_);
    // Their room stays while they are hidden, so that the tables below do
    // not move up and down with every reading.
    for (QWidget* progress : {static_cast<QWidget*>(progressBar_), static_cast<QWidget*>(cancelButton_)}) {
        QSizePolicy policy = progress->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        progress->setSizePolicy(policy);
    }
    auto* tables = new QSplitter(Qt::Vertical, this);
    tables->setChildrenCollapsible(false);
    tables->addWidget(pairList_);
    tables->addWidget(resultTable_);
    tables->setStretchFactor(0, 1);
    tables->setStretchFactor(1, 2);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(onlyDifferencesBox_);
    bottomRow->addStretch(1);
    bottomRow->addWidget(showRequestsButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sidesRow);
    layout->addLayout(optionsRow);
    layout->addLayout(progressRow);
    layout->addWidget(tables, 1);
    layout->addLayout(bottomRow);

    // The side panels are left out, so Tab runs from the options to the tables and the bottom row.
    QWidget* const tabOrder[] = {skipStaticBox_, matchHostBox_, decodeBox_,          ignoredNamesInput_, cancelButton_,
                                 pairList_,      resultTable_,  onlyDifferencesBox_, showRequestsButton_};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    // `side` is captured by value, so each panel's lambda keeps its own side number.
    for (int side = 0; side < 2; ++side) {
        connect(sides_[static_cast<std::size_t>(side)], &RecordingSide::fileChosen, this,
                [this, side](const QString& path) { openRecording(side, path); });
    }
    // Pairing options change the pairs themselves, so everything is counted again.
    connect(skipStaticBox_, &QCheckBox::toggled, this, &RecordingsWindow::compareAgain);
    connect(matchHostBox_, &QCheckBox::toggled, this, &RecordingsWindow::compareAgain);
    // The decoding changes both the shown rows and the counts; the chosen pair is redrawn at once,
    // before the new counts arrive.
    connect(decodeBox_, &QComboBox::currentIndexChanged, this, [this] {
        showChosenPair();
        compareAgain();
    });
    // editingFinished fires on Enter or when the field loses focus; onIgnoredNamesEdited acts only
    // on a changed list.
    connect(ignoredNamesInput_, &QLineEdit::editingFinished, this, &RecordingsWindow::onIgnoredNamesEdited);
    connect(cancelButton_, &QPushButton::clicked, this, &RecordingsWindow::onCancel);
    connect(pairList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // pairAt maps a list row to an index into compared_.pairs, which differ once
                // "只看差异" hides pairs.
                chosenPair_ = current.isValid() ? std::optional(pairs_->pairAt(current.row())) : std::nullopt;
                showChosenPair();
            });
    // "只看差异" is not passed to the reader: it filters the list and rows but changes no count.
    connect(onlyDifferencesBox_, &QCheckBox::toggled, this, &RecordingsWindow::onOnlyDifferences);
    connect(showRequestsButton_, &QPushButton::clicked, this, &RecordingsWindow::onShowRequests);
    connect(reader_, &RecordingReader::progressed, this, &RecordingsWindow::showProgress);
    connect(reader_, &RecordingReader::compared, this, &RecordingsWindow::takeCompared);
    connect(reader_, &RecordingReader::failed, this, &RecordingsWindow::refuseFile);

    // The pair list starts with the focus.
    pairList_->setFocus();
}

RecordingsWindow::~RecordingsWindow()
{
    // Saved here, and restored by the constructor when the window is next created.
    QSettings().setValue(sizeSetting, size());
}

void RecordingsWindow::openRecording(int side, const QString& path)
{
    // The other side's path stays, so a file still being read for it is read again by the new job
    // along with this one.
    readPaths_[static_cast<std::size_t>(side)] = path;
    compareAgain();
}

void RecordingsWindow::openRecordings(const QString& first, const QString& second)
{
    readPaths_ = {first, second};
    compareAgain();
}

void RecordingsWindow::onCancel()
{
    reader_->cancel();
    // Paths are cleared so that a later option change does not read the dropped files again;
    // compared_ is untouched, so both sides keep what they showed.
    readPaths_ = {};
    endProgress();
}

void RecordingsWindow::onShowRequests()
{
    if (!chosenPair_) {
        return;
    }
    // chosenPair_ indexes compared_.pairs; pair.first and pair.second are optional indexes into
    // each side's entries, empty where that side has no request.
    const RecordingPair& pair = compared_.pairs[*chosenPair_];
    const std::array<std::optional<std::size_t>, 2> indexes = {pair.first, pair.second};
    std::array<QString, 2> names;
    std::array<std::optional<QString>, 2> texts;
    for (std::size_t side = 0; side < 2; ++side) {
        names[side] = sides_[side]->name();
        if (indexes[side]) {
            const std::string_view text = compared_.recordings[side]->entries()[*indexes[side]].text;
            texts[side] = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
    }
    // Pairs are numbered from 1 in the dialog.
    auto* dialog = new PairRequestsDialog(this, *chosenPair_ + 1, names, texts);
    dialog->setObjectName(QString::fromUtf8(widget_name::pairRequestsDialog));
    // open() shows the dialog window-modal and returns at once.
    dialog->open();
}

// Reads the files still to be read and compares the recordings with the
// options as they are now, in place of any reading under way; with no file
// to read and a side missing, there is nothing to compare.
void RecordingsWindow::compareAgain()
{
    // For example, a path set only for side 0 while no recordings are held still starts a job,
    // whose result holds one side. With no paths and one recording missing, the function returns.
    const bool reading = !readPaths_[0].isEmpty() || !readPaths_[1].isEmpty();
    if (!reading && !(compared_.recordings[0] && compared_.recordings[1])) {
        return;
    }
    // Sides with an empty path pass their recording from compared_; the reader replaces only the
    // sides it reads.
    reader_->start({readPaths_, compared_.recordings, pairingOptions(), shownRowOptions()});
    // A range of 0 to 0 makes QProgressBar show a busy indicator until the first count arrives.
    showProgress(0, 0);
}

void RecordingsWindow::takeCompared(const ComparedRecordings& compared)
{
    endProgress();
    bool newRecording = false;
    for (std::size_t side = 0; side < 2; ++side) {
        // Paths still set are exactly the files this result read, so their recordings are non-null
        // here.
        if (!readPaths_[side].isEmpty()) {
            sides_[side]->showFile(readPaths_[side], compared.recordings[side]->entries().size());
            newRecording = true;
        }
    }
    readPaths_ = {};
    // The pair chosen before, where the same two requests pair again.
    std::optional<std::size_t> chosen;
    // A choice carries over only when no recording changed, since entry indexes into a new
    // recording would name other requests.
    if (chosenPair_ && !newRecording) {
        // Copied, because compared_ is overwritten below.
        const RecordingPair before = compared_.pairs[*chosenPair_];
        for (std::size_t i = 0; i < compared.pairs.size() && !chosen; ++i) {
            if (compared.pairs[i].first == before.first && compared.pairs[i].second == before.second) {
                chosen = i;
            }
        }
    }
    // chosenPair_ indexes the old pairs, so it is cleared before they are replaced; choosePair
    // sets it again through the list.
    chosenPair_.reset();
    compared_ = compared;
    pairs_->setLines(pairLines(compared_));
    choosePair(chosen);
}

void RecordingsWindow::refuseFile(int side, std::size_t line, const QString& message)
{
    endProgress();
    // Cleared so the failing file is not read again on a later option change; compared_ stays, so
    // both sides keep what they had.
    readPaths_ = {};
    QMessageBox::warning(this, windowTitle(), messageAt(sides_[static_cast<std::size_t>(side)]->name(), line, message));
}

void RecordingsWindow::showProgress(int done, int total)
{
    // A total of 0 gives the busy indicator; otherwise the bar fills from 0 to `total`.
    progressBar_->setRange(0, total);
    progressBar_->setValue(done);
    progressBar_->show();
    cancelButton_->show();
}

void RecordingsWindow::endProgress()
{
    progressBar_->hide();
    cancelButton_->hide();
}

void RecordingsWindow::onOnlyDifferences(bool only)
{
    pairs_->setOnlyDifferences(only);
    // Chooses the same pair where the filtered list still shows it, else the first shown.
    choosePair(chosenPair_);
}

void RecordingsWindow::onIgnoredNamesEdited()
{
    std::vector<Text> names = namesListed(ignoredNamesInput_->text());
    // For example, changing "a b" to "a,b" gives the same list and does nothing, not even saving
    // the text.
    if (names == ignoredNames_) {
        return;
    }
    ignoredNames_ = std::move(names);
    // The raw text is saved, so it is restored exactly as typed.
    QSettings().setValue(ignoredNamesSetting, ignoredNamesInput_->text());
    // The chosen pair is redrawn at once with the new names; the counts follow from the reader.
    showChosenPair();
    compareAgain();
}

// Chooses `pair` where the list shows it, else the first pair shown, else
// none. Called after the list was reset, which leaves it no current row, so
// that making a row current always reaches the list's current-row handler.
void RecordingsWindow::choosePair(std::optional<std::size_t> pair)
{
    if (pairs_->rowCount() > 0) {
        // A pair that is absent or not shown gives a negative row, which falls to the first row.
        const int row = pair ? pairs_->rowOf(*pair) : -1;
        pairList_->setCurrentIndex(pairs_->index(std::max(row, 0), 0));
        return;
    }
    // With no rows there is no current row to trigger the handler, so the choice is cleared and
    // the table emptied here.
    chosenPair_.reset();
    showChosenPair();
}

// Every request of both recordings was read when the pairs were counted, so
// comparing a pair reads them again without fail.
void RecordingsWindow::showChosenPair()
{
    // Cleared first, since comparePair writes its rows into resultRows_.
    resultRows_->clearRows();
    showRequestsButton_->setEnabled(chosenPair_.has_value());
    if (chosenPair_) {
        // Both recordings exist whenever a pair is chosen, because pairs are empty while a side is
        // missing.
        comparePair(*compared_.recordings[0], *compared_.recordings[1], compared_.pairs[*chosenPair_], defaultFilter,
                    *resultRows_, shownRowOptions());
    }
}

RecordingOptions RecordingsWindow::pairingOptions() const
{
    return {.matchHost = matchHostBox_->isChecked(), .skipStatic = skipStaticBox_->isChecked()};
}

ShownRowOptions RecordingsWindow::shownRowOptions() const
{
    ShownRowOptions shown;
    if (const QVariant charset = decodeBox_->currentData(); charset.isValid()) {
        // The charset is captured by value, so the function stays valid after this returns.
        shown.decodeCell = [charset = static_cast<Charset>(charset.toInt())](std::string_view cell) {
            return percentDecodedCell(cell, charset);
        };
    }
    shown.ignoredNames = ignoredNames_;
    shown.onlyDifferences = onlyDifferencesBox_->isChecked();
    return shown;
}

}  // namespace quorrel
