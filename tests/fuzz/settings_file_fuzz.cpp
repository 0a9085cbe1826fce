// The settings-file store on a random file: every key found in it (and the
// program's own keys) is read, one key is written, and then every other key
// must still read as before, the written key must read back as written, and
// every line the write did not touch must still be in the file byte for byte.
//
// Input layout (the first byte chooses):
//   '!' section \0 key \0 value \0 file   write that key, explicitly named
//   any other byte, then file             write one of the keys found in the
//                                         file or the program's own keys
//                                         (chosen by that byte), with the
//                                         file's last line as the value
// The file may hold any bytes, zero bytes included (a raw value written by an
// older installation may hold them).
#include "core/settings/profile_file.h"
#include "core/settings/setting_keys.h"
#include "core/text/gbk_codec.h"
#include "fuzz_check.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using penvox::fuzz::escaped;
namespace profile = penvox::profile;

// One folder for the whole run, made on first use and removed at exit. A
// memory file system where there is one: every write of the store is flushed.
const std::string& folder() {
    // Never destroyed, so that the removal at exit still knows the name.
    static const std::string* const path = [] {
        std::string base = "/dev/shm";
        if (::access(base.c_str(), W_OK | X_OK) != 0) {
            const char* tmp = std::getenv("TMPDIR");
            base = tmp && *tmp ? tmp : "/tmp";
        }
        std::string pattern = base + "/penvox-settings-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("settings_file_fuzz: cannot make a temporary folder");
            std::abort();
        }
        return new std::string(pattern);
    }();
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(*path, ignored);
                                      }) == 0;
    (void)removedAtExit;
    return *path;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void spill(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good(), "cannot write " + path);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Whether two names (blanks already trimmed) name the same section or key:
// ASCII letters compare without regard to case; a GBK double-byte character
// (lead byte 81-FE and the byte after it) compares exactly, since its second
// byte is not a letter even where it looks like one.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto u = static_cast<unsigned char>(a[i]);
        if (u >= 0x81 && u <= 0xFE) {
            if (a[i] != b[i]) return false;
            if (i + 1 < a.size()) {
                ++i;
                if (a[i] != b[i]) return false;
            }
        } else if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The lines of a settings file as the store sees them: ended by LF, with or
// without a CR before it; the last one may lack its end.
std::vector<std::string_view> linesOf(std::string_view content) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        const std::size_t lf = content.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? content.size() : lf;
        std::string_view line = content.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = lf == std::string_view::npos ? content.size() : lf + 1;
    }
    return lines;
}

struct Name {
    std::string section, key;
};

// The program's own keys, in the file's GBK bytes.
const std::vector<Name>& programKeys() {
    static const std::vector<Name> names = [] {
        namespace keys = penvox::keys;
        std::vector<Name> out;
        for (const keys::SettingKey& k :
             {keys::kHeight, keys::kWidth, keys::kStatusBar, keys::kTheme, keys::kLastStart, keys::kWrote1000,
              keys::kWroteAnHour, keys::kBeginnerRelay, keys::kBackgroundColour, keys::kFirstUseDone,
              keys::kPointsTotal, keys::kLastDiary, keys::phraseKey(0), keys::phraseKey(9), keys::kInstallationFolder})
            out.push_back({penvox::gbk::fromUtf8(k.section), penvox::gbk::fromUtf8(k.name)});
        return out;
    }();
    return names;
}

// Every "[section]" and "key=" name of the file (roughly as the store parses
// them: a name taken here that the store reads otherwise is just one more key
// to watch), paired with the section it stands in, then the program's keys.
std::vector<Name> namesIn(std::string_view content) {
    constexpr std::size_t kMaxNames = 200;
    std::vector<Name> names;
    std::string section;
    for (const std::string_view line : linesOf(content)) {
        if (names.size() >= kMaxNames) break;
        const std::string_view body = trimmed(line);
        if (!body.empty() && body.front() == '[' && body.find(']') != std::string_view::npos) {
            section = std::string(body.substr(1, body.find(']') - 1));
            names.push_back({section, "0"});  // a key that is often missing
        } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
            names.push_back({section, std::string(line.substr(0, eq))});
        }
    }
    for (const Name& n : programKeys()) names.push_back(n);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const char mode = input.front();
    input.remove_prefix(1);

    std::string_view content = input;
    Name target;
    std::string value;
    if (mode == '!') {
        const std::size_t z1 = input.find('\0');
        const std::size_t z2 = z1 == std::string_view::npos ? z1 : input.find('\0', z1 + 1);
        const std::size_t z3 = z2 == std::string_view::npos ? z2 : input.find('\0', z2 + 1);
        if (z3 == std::string_view::npos) return 0;
        target = {std::string(input.substr(0, z1)), std::string(input.substr(z1 + 1, z2 - z1 - 1))};
        value = std::string(input.substr(z2 + 1, z3 - z2 - 1));
        content = input.substr(z3 + 1);
    }

    const std::string path = folder() + "/setting.ini";
    spill(path, content);
    const std::vector<Name> names = namesIn(content);
    if (mode != '!') {
        target = names[static_cast<unsigned char>(mode) % names.size()];
        const std::size_t lf = content.rfind('\n');
        value = std::string(lf == std::string_view::npos ? content : content.substr(lf + 1));
    }

    // Reads before the write; the cached reader answers as read() does.
    std::vector<std::string> before;
    before.reserve(names.size());
    {
        profile::CachedReader cached(path);
        for (const Name& n : names) {
            before.push_back(profile::read(path, n.section, n.key));
            const std::string& got = before.back();
            FUZZ_CHECK(got.size() <= profile::kMaxValueBytes, "value longer than a read returns");
            FUZZ_CHECK(got.find('\n') == std::string::npos, "value holds a line end: " + escaped(got));
            FUZZ_CHECK(cached.read(n.section, n.key) == got,
                       "cached read differs for [" + escaped(n.section) + "] " + escaped(n.key));
        }
    }

    const bool written = profile::write(path, target.section, target.key, value);
    const std::string after = slurp(path);
    const std::string_view wantSection = trimmed(target.section);
    const std::string_view wantKey = trimmed(target.key);
    const std::string what = "write [" + escaped(target.section) + "] " + escaped(target.key) + " = " + escaped(value);

    // What can never be stored is refused.
    const bool valueStorable = value.size() <= profile::kMaxValueBytes &&
                               value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
    if (!valueStorable) FUZZ_CHECK(!written, "stored a value that cannot read back: " + what);
    if (wantKey.empty() || wantKey.find('=') != std::string_view::npos)
        FUZZ_CHECK(!written, "stored a key that cannot read back: " + what);
    if (target.section.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos ||
        target.key.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        FUZZ_CHECK(!written, "stored a name holding a line end or zero byte: " + what);

    if (!written) {
        FUZZ_CHECK(after == content, "a refused write changed the file: " + what);
    } else {
        FUZZ_CHECK(profile::read(path, target.section, target.key) == value,
                   "written value does not read back: " + what);
        // CR LF line ends throughout.
        FUZZ_CHECK(after.empty() || after.ends_with("\r\n"), "file does not end with CR LF: " + escaped(after));
        for (std::size_t i = after.find('\n'); i != std::string::npos; i = after.find('\n', i + 1))
            FUZZ_CHECK(i > 0 && after[i - 1] == '\r', "LF without CR in the written file: " + escaped(after));
        // Every other line kept byte for byte: at most one line replaced, and
        // at most three added (a blank line, a section header and the key).
        const std::vector<std::string_view> old = linesOf(content);
        const std::vector<std::string_view> now = linesOf(after);
        std::size_t prefix = 0;
        while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) ++prefix;
        std::size_t suffix = 0;
        while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
               old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
            ++suffix;
        FUZZ_CHECK(
            old.size() - prefix - suffix <= 1 && now.size() - prefix - suffix <= 3,
            "lines lost or changed: " + what + "\n  before " + escaped(content) + "\n  after  " + escaped(after));
    }

    // Every other key reads as before; the written one (whatever the case and
    // blanks of the name it was read by) as written. Duplicate sections and
    // keys need no exception: reads and writes both take the first matching
    // section and the first matching key in it, so a later duplicate reads
    // the same before and after. Names with '=' or brackets need none either:
    // the write refuses what would not read back as itself.
    profile::CachedReader cached(path);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Name& n = names[i];
        const std::string now = profile::read(path, n.section, n.key);
        const bool same = written && sameName(trimmed(n.section), wantSection) && sameName(trimmed(n.key), wantKey);
        const std::string& expected = same ? value : before[i];
        FUZZ_CHECK(now == expected, "[" + escaped(n.section) + "] " + escaped(n.key) + " reads " + escaped(now) +
                                        ", expected " + escaped(expected) + " after " + what + "\n  before " +
                                        escaped(content) + "\n  after  " + escaped(after));
        FUZZ_CHECK(cached.read(n.section, n.key) == now, "cached read differs after the write");
    }
    return 0;
}
