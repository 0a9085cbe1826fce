// The backup writer: the newest text of each file reaches the disk, flush
// waits for it, and nothing waiting is lost when the writer stops.
#include "app/writing/backup_writer.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

namespace penvox {
namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(BackupWriter, NewestTextOfEachFileIsWritten) {
    QTemporaryDir dir;
    const QString a = dir.path() + QStringLiteral("/a.txt");
    const QString b = dir.path() + QStringLiteral("/b.txt");
    BackupWriter writer;
    for (int i = 0; i <= 500; ++i) writer.write(a.toStdString(), "a" + std::to_string(i));
    writer.write(b.toStdString(), "b");
    writer.flush();
    EXPECT_EQ(contents(a), QByteArray("a500"));
    EXPECT_EQ(contents(b), QByteArray("b"));
}

TEST(BackupWriter, StoppingWritesWhatIsStillWaiting) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/last.txt");
    {
        BackupWriter writer;
        for (int i = 0; i < 50; ++i)
            writer.write(path.toStdString(), std::string(100000, static_cast<char>('a' + i % 26)));
        writer.write(path.toStdString(), "the last words");
    }
    EXPECT_EQ(contents(path), QByteArray("the last words"));
}

TEST(BackupWriter, AFailedCopyDoesNotStopTheOthers) {
    QTemporaryDir dir;
    BackupWriter writer;
    writer.write((dir.path() + QStringLiteral("/missing/x.txt")).toStdString(), "x");
    writer.write((dir.path() + QStringLiteral("/y.txt")).toStdString(), "y");
    writer.flush();
    EXPECT_EQ(contents(dir.path() + QStringLiteral("/y.txt")), QByteArray("y"));
}

// A burst of changes makes a copy every few tenths of a second, not one per
// change, and copies keep landing while the burst goes on.
TEST(BackupWriter, ABurstOfChangesMakesAFewCopiesWhileItGoesOn) {
    using Clock = std::chrono::steady_clock;
    QTemporaryDir dir;
    const std::string path = (dir.path() + QStringLiteral("/burst.txt")).toStdString();
    std::atomic<int> made{0};
    BackupWriter writer;
    const Clock::time_point start = Clock::now();
    // A second of changes, longer while fewer than two copies have landed: a
    // copy slowed down by a busy disk makes the writer rest as long.
    const auto least = std::chrono::milliseconds(1000);
    const auto most = std::chrono::seconds(10);
    int changes = 0;
    while (Clock::now() - start < least || (made < 2 && Clock::now() - start < most)) {
        BackupCopy copy;
        copy.livePath = path;
        copy.makeBytes = [&made, n = ++changes] {
            ++made;
            return "change " + std::to_string(n);
        };
        writer.write(std::move(copy));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const int madeDuringTheBurst = made;
    const auto burst = Clock::now() - start;
    writer.flush();
    EXPECT_EQ(contents(QString::fromStdString(path)), QByteArray::fromStdString("change " + std::to_string(changes)));
    EXPECT_GE(madeDuringTheBurst, 2);
    EXPECT_LE(made, burst / BackupWriter::kCopyRest + 2);
    EXPECT_GT(changes, 100);
}

}  // namespace
}  // namespace penvox
