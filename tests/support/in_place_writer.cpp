// The writer the in-place kill test starts and kills: it goes over a file in
// place over and over, as the window saves a document in a folder that takes
// no new file. Before each write it keeps the file's content as a version in
// the history, and it says (one line each, appended to a file) what it kept
// and what the file holds after the write, as the window would tell the
// writer. The third text goes beyond its file size limit, so its writes
// never land.
//   in_place_writer FILE HISTORY SAID FIRST_SECOND
#include "core/documents/atomic_file.h"
#include "core/writing/backup_history.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The moment a version is kept under: `seconds` from the start of 2026, so
// that each one is newer than every one before it.
penvox::headers::Moment momentAt(long seconds) {
    penvox::headers::Moment at;
    at.year = 2026 + static_cast<int>(seconds / (86400L * 28 * 12));
    at.month = 1 + static_cast<int>(seconds / (86400L * 28) % 12);
    at.day = 1 + static_cast<int>(seconds / 86400 % 28);
    at.hour = static_cast<int>(seconds / 3600 % 24);
    at.minute = static_cast<int>(seconds / 60 % 60);
    at.second = static_cast<int>(seconds % 60);
    return at;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace penvox;
    if (argc != 5) return 2;
    const std::string file = argv[1], history = argv[2];
    const long firstSecond = std::atol(argv[4]);
    const int said = ::open(argv[3], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (said < 0) return 2;
    auto say = [said](const std::string& line) { return ::write(said, line.data(), line.size()) > 0; };

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 350 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string texts[] = {std::string(200 * 1024, 'a'), std::string(300 * 1024, 'b'),
                                 std::string(400 * 1024, 'c')};
    if (!say("started\n")) return 2;
    for (long n = 0;; ++n) {
        const std::optional<std::string> old = files::readAll(file, nullptr);
        const std::optional<std::string> version =
            old ? backup::keepVersion(history, *old, momentAt(firstSecond + n), "txt") : std::nullopt;
        if (!version) return 3;
        const int next = static_cast<int>(n % 3);
        say("kept " + *version + " writing " + std::to_string(next) + "\n");
        const files::WriteReport report = files::write(file, texts[next], files::InPlace::AllowedOldContentKept);
        say(report.holds == files::Written::New         ? "holds new\n"
            : report.holds == files::Written::Unchanged ? "holds old\n"
                                                        : "damaged\n");
    }
}
