// Reading two recordings and counting how their pairs differ, away from
// the window's thread.
#pragma once

#include "core/shown_rows.h"
#include "request/recording_comparison.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class QThread;

namespace quorrel {

// The recordings of both sides, side 0 the first, and how they pair.
struct ComparedRecordings {
    // Null for a side not read yet.
    std::array<std::shared_ptr<const Recording>, 2> recordings;
    // pairRecordings of the two recordings; empty while a side is missing.
    std::vector<RecordingPair> pairs;
    // pairDifferences of each pair, in the order of `pairs`.
    std::vector<std::size_t> differences;
};

// What RecordingReader reads and compares.
struct RecordingJob {
    // For each side, the file to read its recording from; "" keeps the
    // recording in `recordings`.
    std::array<QString, 2> paths;
    std::array<std::shared_ptr<const Recording>, 2> recordings;
    RecordingOptions pairing;
    // What the differences are counted by; onlyDifferences changes no count.
    ShownRowOptions shown;
};

// Runs one RecordingJob at a time on a thread of its own: reads each file
// named as a whole (its bytes, then a Recording), pairs the two recordings
// and counts the differences of every pair, a missing side compared as a
// request with nothing in it, so that every request of both recordings is
// read. A new job or cancel() drops the job under way: its thread runs on
// until the step it is in ends, and its outcome is never told. The reader
// waits for such threads when it is destroyed.
class RecordingReader : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~RecordingReader() override;

    // Starts `job` in place of the job under way.
    void start(RecordingJob job);
    // Drops the job under way, if any.
    void cancel();
    [[nodiscard]] bool isRunning() const { return current_ != nullptr; }

signals:
    // How far the job has come: `done` of `total` pairs counted; total 0
    // while the files are read and paired.
    void progressed(int done, int total);
    // The job ended with both sides' recordings, or one side's while the
    // other has none yet.
    void compared(const ComparedRecordings& result);
    // The job ended at side `side` (0 or 1), whose file could not be read
    // or holds no recording: `message` says why, at `line` of the file from
    // 1, 0 where no line applies. What was read before stays.
    void failed(int side, std::size_t line, const QString& message);

private:
    struct Run;

    void finish(QThread* thread, const std::shared_ptr<Run>& run);

    std::shared_ptr<Run> current_;
    std::vector<QThread*> threads_;
};

}  // namespace quorrel
