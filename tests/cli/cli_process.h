// Runs the real quorrel-cli executable for a test and keeps its exit
// status, its standard output and its standard error.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliResult runCli(const QStringList& arguments, const QByteArray& standardInput = {})
{
    QProcess process;
    process.start(QUORREL_CLI_PATH, arguments);
    process.write(standardInput);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "quorrel-cli " << arguments.join(' ').toStdString()
                      << " did not end normally: " << process.errorString().toStdString() << ", state "
                      << process.state() << ", exit code 0x" << std::hex << static_cast<unsigned>(process.exitCode());
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Expects `result` to be a refusal: exit status 2, nothing on standard
// output and `message`, one line, on standard error.
inline void expectTrouble(const CliResult& result, std::string_view message)
{
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, message);
}

// A temporary directory for input files.
class CliFiles : public ::testing::Test {
protected:
    QTemporaryDir directory;

    // Writes `bytes` to a new file and returns "@" and its path.
    QString fileArgument(const QString& name, const QByteArray& bytes)
    {
        const QString path = directory.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return "@" + path;
    }

    // A file of `size` bytes that takes no room on the disk.
    QString sparseFileArgument(const QString& name, qint64 size)
    {
        const QString path = directory.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return "@" + path;
    }
};
