#pragma once
// The settings file: a profile file of "[section]" lines and "key=value"
// lines, in the program's GBK bytes with CR LF line ends. Every call reads or
// writes one key; nothing is cached.
//
// Reading: section and key names match without regard to ASCII case and to
// leading and trailing blanks; the first of duplicate sections and keys wins.
// Leading and trailing blanks of a value, and one pair of enclosing single or
// double quotes, are not part of it. At most kMaxValueBytes bytes are returned.
// An absent file, section or key reads as empty text.
//
// Writing: an existing key's value is replaced in place (the line becomes
// "key=value" as given); a missing key is added after the last key line of
// its section; a missing section is added at the end of the file; a missing
// file is created. A new section follows one blank line unless the file is
// empty or already ends in one. The whole file is rewritten with CR LF line
// ends, every other line kept byte for byte. Nothing is written that would not
// read back exactly as given, judged on the whole line: a value with outer
// blanks or enclosing quotes is stored between double quotes, which carry
// them; a value holding CR, LF or a zero byte, or longer than a read returns,
// is refused; so is a name that would not read back as itself (an empty key,
// a key holding '=' or shaped like "[x]", a section holding ']', any name
// holding CR, LF or a zero byte) and a key and value that together read as a
// section header ("[a" and "b]").
//
// A write replaces the file atomically (a temporary file beside it, flushed,
// then renamed over it), keeps its permission bits and follows a symbolic
// link. A file without any write bit refuses writes and stays untouched, as
// does a missing folder. Writers of one folder take turns, so two copies of the
// program never lose each other's keys.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace penvox::profile {

inline constexpr std::size_t kMaxValueBytes = 10239;  // a 10240-byte buffer with its terminating zero

std::string read(const std::string& path, std::string_view section, std::string_view key);

// The reads of one file for a caller that reads it often (every keystroke):
// its content is kept between reads and read again only when the file on
// disk is another (device and inode: a write replaces the file) or changed
// (size, modification time), so every read answers what read() would.
class CachedReader {
public:
    explicit CachedReader(std::string path);
    std::string read(std::string_view section, std::string_view key);
    // Several keys, (section, key) each, from one look at the file.
    std::vector<std::string> read(const std::vector<std::pair<std::string, std::string>>& questions);
    // The next read reads the file (after a write of one's own).
    void forget();

private:
    enum class State { Loaded, NotAFile, Unreadable };
    // Reads the file again when it changed on disk since it was last read.
    State look();
    std::string answer(State state, std::string_view section, std::string_view key);

    struct Identity {
        unsigned long long device = 0, inode = 0;
        long long size = 0, seconds = 0, nanoseconds = 0;
        friend bool operator==(const Identity&, const Identity&) = default;
    };
    std::mutex mutex_;
    std::string path_;
    bool loaded_ = false;
    Identity identity_;
    std::string content_;
    // The answers given from this content, by section and key as asked.
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> answers_;
};

// Returns false when the file could not be written (callers are free to ignore it).
bool write(const std::string& path, std::string_view section, std::string_view key, std::string_view value);

}  // namespace penvox::profile
