/*
 * Runs a RecordingJob on a worker QThread and reports its outcome on the reader's own thread. Each
 * Run holds the job, a cancel flag and the outcome. work reads the named files into Recordings,
 * then countDifferences pairs them and counts each pair's differences, posting progress through a
 * queued call. On the worker, a SideError is stored in failure and anything else in exception.
 * When the thread finishes, finish removes it and, only if the run is still current_, rethrows,
 * emits failed or emits compared; start and cancel replace or clear current_, so a dropped run's
 * progress and outcome are never emitted.
 */
#include "ui/recording_reader.h"

#include "core/comparison.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace quorrel {
namespace {

// Why side `side` could not be read, as RecordingReader::failed tells it.
struct SideError {
    // 0 for the first side, 1 for the second, taken from readRecording's argument or from
    // PairRequestError::inSecond.
    int side;
    // Counted from 1, and 0 where no line applies, as for a file that could not be opened or read.
    std::size_t line;
    QString message;
};

// Reads the whole file into memory, then parses it. Both a failed open or read and a parse
// RequestError leave as a SideError for `side`.
std::shared_ptr<const Recording> readRecording(int side, const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
    }
    // Checked even when open failed, because a failed open also sets the error, and it catches a
    // failing readAll as well.
    if (file.error() != QFileDevice::NoError) {
        throw SideError{side, 0,
                        QStringLiteral("无法读取文件 %1：%2").arg(QDir::toNativeSeparators(path), file.errorString())};
    }
    try {
        return std::make_shared<const Recording>(bytes.toStdString());
    } catch (const RequestError& error) {
        throw SideError{side, error.line(), QString::fromUtf8(error.what())};
    }
}

}  // namespace

struct RecordingReader::Run {
    explicit Run(RecordingJob given) : job(std::move(given)) {}

    // Counts the differences of every pair, telling `progressed` after each
    // hundredth of them; stops early once the run is cancelled.
    void countDifferences(const std::function<void(int, int)>& progressed)
    {
        // Both are non-null here, since work calls this only once both sides hold a recording.
        const Recording& first = *result.recordings[0];
        const Recording& second = *result.recordings[1];
        result.pairs = pairRecordings(first, second, job.pairing);
        // When there are no pairs, the loop below never runs, so the division by `total` never
        // sees 0.
        const auto total = static_cast<int>(result.pairs.size());
        result.differences.reserve(result.pairs.size());
        // Starts at -1 so that the first pair is always told. With 250 pairs, done 1 gives 0% and
        // is told, done 2 is still 0% and is not, and done 3 gives 1% and is told, up to done 250
        // at 100%.
        int toldPercent = -1;
        for (const RecordingPair& pair : result.pairs) {
            // A cancelled run stops with partial results, which are never emitted because the run
            // is no longer current.
            if (cancelled) {
                return;
            }
            try {
                result.differences.push_back(pairDifferences(first, second, pair, defaultFilter, job.shown));
            } catch (const PairRequestError& error) {
                throw SideError{
                    error.inSecond() ? 1 : 0, error.line(),
                    QStringLiteral("第 %1 个请求：").arg(error.entryNumber()) + QString::fromUtf8(error.what())};
            }
            const auto done = static_cast<int>(result.differences.size());
            if (const int percent = done * 100 / total; percent != toldPercent) {
                progressed(done, total);
                toldPercent = percent;
            }
        }
    }

    void work(const std::function<void(int, int)>& progressed)
    {
        // Starts from the job's recordings, so a side whose path is empty keeps the recording it
        // already had.
        result.recordings = job.recordings;
        for (int side = 0; side < 2 && !cancelled; ++side) {
            const QString& path = job.paths[static_cast<std::size_t>(side)];
            if (!path.isEmpty()) {
                result.recordings[static_cast<std::size_t>(side)] = readRecording(side, path);
            }
        }
        // With a side missing, the result has recordings but empty pairs and differences.
        if (!cancelled && result.recordings[0] && result.recordings[1]) {
            countDifferences(progressed);
        }
    }

    const RecordingJob job;
    // Atomic because cancel() writes it on the reader's thread while the worker reads it.
    std::atomic<bool> cancelled = false;
    ComparedRecordings result;
    std::optional<SideError> failure;
    // Anything else thrown, such as a failed request for memory, is thrown
    // again on the window's thread.
    std::exception_ptr exception;
};

RecordingReader::~RecordingReader()
{
    // Flags the current run first so that it stops at its next check, then waits for every thread
    // still listed, including dropped runs, before the reader and its threads go away.
    cancel();
    for (QThread* thread : threads_) {
        thread->wait();
    }
}

void RecordingReader::start(RecordingJob job)
{
    // Flags the old run before replacing current_, so its thread ends early and its outcome is
    // ignored.
    cancel();
    auto run = std::make_shared<Run>(std::move(job));
    current_ = run;
    // Progress is told on this object's thread, and only while the run is
    // the current one.
    const auto progressed = [this, run](int done, int total) {
        // Called on the worker thread. The queued call moves the emit to the reader's thread,
        // where current_ can be compared without a race.
        QMetaObject::invokeMethod(
            this,
            [this, run, done, total] {
                if (run == current_) {
                    emit this->progressed(done, total);
                }
            },
            Qt::QueuedConnection);
    };
    // The catches keep any exception from escaping the thread function; the caught outcome is only
    // read in finish.
    QThread* thread = QThread::create([run, progressed] {
        try {
            run->work(progressed);
        } catch (const SideError& error) {
            run->failure = error;
        } catch (...) {
            run->exception = std::current_exception();
        }
    });
    // Parenting ties the thread's lifetime to the reader; the destructor waits first, so no
    // running QThread is deleted.
    thread->setParent(this);
    threads_.push_back(thread);
    // finished comes from the worker thread. With `this` as context, finish runs queued on the
    // reader's thread, after work has returned.
    connect(thread, &QThread::finished, this, [this, thread, run] { finish(thread, run); });
    thread->start();
}

void RecordingReader::cancel()
{
    if (current_) {
        current_->cancelled = true;
        // Clearing current_ makes isRunning false and makes finish and the progress lambda ignore
        // this run.
        current_.reset();
    }
}

void RecordingReader::finish(QThread* thread, const std::shared_ptr<Run>& run)
{
    // The thread is always listed, since start adds it and only this removes it.
    threads_.erase(std::find(threads_.begin(), threads_.end(), thread));
    // deleteLater, because this runs inside a slot reached from this thread's own finished signal.
    thread->deleteLater();
    if (run != current_) {
        return;
    }
    // Cleared before emitting, so handlers see isRunning false and may start a new job at once.
    current_.reset();
    if (run->exception) {
        // Rethrown on the reader's thread, out of the event dispatch that delivered finished.
        std::rethrow_exception(run->exception);
    }
    if (run->failure) {
        emit failed(run->failure->side, run->failure->line, run->failure->message);
        return;
    }
    emit compared(run->result);
}

}  // namespace quorrel
