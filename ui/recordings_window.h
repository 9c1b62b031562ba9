// RecordingsWindow: two recordings of one flow compared request by request.
#pragma once

#include "core/shown_rows.h"
#include "ui/recording_reader.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace quorrel {

class PairListModel;
class RecordingSide;
class ResultRowModel;
class ResultTable;

// "比较记录", a window of its own that can be resized and is as large as it
// was when it was last closed (QSettings). Across the top the two sides,
// "第一份记录" and "第二份记录" (RecordingSide), each a HAR file, a Burp Suite
// items file or a Charles session opened or dropped there; below them the
// pairing options "忽略静态资源" and "匹配主机", the decoding of names and
// values ("不解码", "UTF-8" or "GBK", percent-decoded as percentDecodedCell
// does) and "忽略", names to leave out, separated by commas or white space
// and remembered across starts. Then, while the recordings are read and
// compared, a progress bar with the button "取消", whose room stays empty
// while they are hidden. Then the list of pairs
// (PairListModel) in the order pairRecordings gives them, and under it a
// ResultTable with the rows of the chosen pair (comparePair at the default
// filter text); at the bottom "只看差异" and "显示请求".
//
// Reading the files, pairing the recordings and counting every pair's
// differences runs on RecordingReader's thread, and again when an option
// changes the pairs or their counts; the window answers meanwhile, and
// shows what it showed before until the reading ends. "取消" drops it and
// leaves everything as it was. A file that cannot be read or holds no
// recording is named in a warning box with its side and line; that reading
// stops there, and both sides keep what they had. Once both sides have been
// read, the first pair, or the pair chosen before where it is still there,
// is chosen; choosing a pair compares its two requests at once and shows
// the rows. "只看差异" hides the equal pairs and the rows that show "√";
// "忽略" leaves rows out of the table and the counts, once the field is left
// or Enter is pressed. "显示请求" opens a PairRequestsDialog of the chosen
// pair. The focus starts in the list of pairs; Tab walks from the list to
// the table and on to "只看差异".
class RecordingsWindow : public QWidget {
    Q_OBJECT

public:
    // Created hidden; `parent` is the window it belongs to.
    explicit RecordingsWindow(QWidget* parent = nullptr);
    ~RecordingsWindow() override;

    // Reads the file at `path` as the recording of side `side`, 0 the first
    // and 1 the second, along with any other file still being read.
    void openRecording(int side, const QString& path);
    // Reads both sides' files.
    void openRecordings(const QString& first, const QString& second);

    // Drops the reading under way.
    void onCancel();
    // Opens a PairRequestsDialog of the chosen pair.
    void onShowRequests();

private:
    void compareAgain();
    void takeCompared(const ComparedRecordings& compared);
    void refuseFile(int side, std::size_t line, const QString& message);
    void showProgress(int done, int total);
    void endProgress();
    void onOnlyDifferences(bool only);
    void onIgnoredNamesEdited();
    void choosePair(std::optional<std::size_t> pair);
    void showChosenPair();
    [[nodiscard]] RecordingOptions pairingOptions() const;
    [[nodiscard]] ShownRowOptions shownRowOptions() const;

    RecordingReader* reader_;
    // The files being read, "" for a side that keeps its recording.
    std::array<QString, 2> readPaths_;
    ComparedRecordings compared_;
    std::optional<std::size_t> chosenPair_;
    std::vector<Text> ignoredNames_;

    std::array<RecordingSide*, 2> sides_;
    QCheckBox* skipStaticBox_;
    QCheckBox* matchHostBox_;
    QComboBox* decodeBox_;
    QLineEdit* ignoredNamesInput_;
    QProgressBar* progressBar_;
    QPushButton* cancelButton_;
    PairListModel* pairs_;
    QTableView* pairList_;
    ResultRowModel* resultRows_;
    ResultTable* resultTable_;
    QCheckBox* onlyDifferencesBox_;
    QPushButton* showRequestsButton_;
};

}  // namespace quorrel
