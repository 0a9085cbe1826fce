#include "core/writing/writing_record.h"

#include "core/documents/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>

namespace penvox::record {

namespace {

constexpr std::string_view kHeading = "日期,字数,分钟\n";

bool number(std::string_view text, long long& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

bool valid(const Date& d) {
    return d.year > 0 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= daysIn(d.year, d.month);
}

std::optional<Date> dateOf(std::string_view text) {
    // YYYY-MM-DD
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    long long y = 0, m = 0, d = 0;
    if (!number(text.substr(0, 4), y) || !number(text.substr(5, 2), m) || !number(text.substr(8, 2), d))
        return std::nullopt;
    const Date date{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
    if (!valid(date)) return std::nullopt;
    return date;
}

}  // namespace

std::string format(const Record& record) {
    std::string text(kHeading);
    char line[64];
    for (const auto& [date, work] : record) {
        const int n = std::snprintf(line, sizeof line, "%04d-%02d-%02d,%lld,%lld\n", date.year, date.month, date.day,
                                    work.characters, work.minutes);
        text.append(line, static_cast<std::size_t>(n));
    }
    return text;
}

Record parse(std::string_view text) {
    Record record;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find(',');
        const std::size_t second = first == std::string_view::npos ? first : line.find(',', first + 1);
        if (second == std::string_view::npos) continue;
        const std::optional<Date> date = dateOf(line.substr(0, first));
        long long characters = 0, minutes = 0;
        if (!date || !number(line.substr(first + 1, second - first - 1), characters) ||
            !number(line.substr(second + 1), minutes))
            continue;
        DayWork& work = record[*date];
        work.characters = std::max(0LL, work.characters + characters);
        work.minutes = std::max(0LL, work.minutes + minutes);
    }
    return record;
}

void add(Record& record, const Record& added) {
    for (const auto& [date, work] : added) {
        DayWork& day = record[date];
        day.characters = std::max(0LL, day.characters + work.characters);
        day.minutes = std::max(0LL, day.minutes + work.minutes);
    }
}

Date previousDay(const Date& d) {
    if (d.day > 1) return {d.year, d.month, d.day - 1};
    if (d.month > 1) return {d.year, d.month - 1, daysIn(d.year, d.month - 1)};
    return {d.year - 1, 12, 31};
}

Date nextDay(const Date& d) {
    if (d.day < daysIn(d.year, d.month)) return {d.year, d.month, d.day + 1};
    if (d.month < 12) return {d.year, d.month + 1, 1};
    return {d.year + 1, 1, 1};
}

int weekdayOf(const Date& d) {
    // Sakamoto's method.
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = d.month < 3 ? d.year - 1 : d.year;
    return (y + y / 4 - y / 100 + y / 400 + kOffsets[d.month - 1] + d.day) % 7;
}

Figures figuresOf(const Record& record, const Date& today) {
    Figures f;
    const auto wrote = [&record](const Date& d) {
        const auto it = record.find(d);
        return it != record.end() && it->second.characters > 0;
    };
    if (const auto it = record.find(today); it != record.end()) f.today = it->second.characters;
    Date day = wrote(today) ? today : previousDay(today);
    while (wrote(day)) {
        ++f.streak;
        day = previousDay(day);
    }
    for (const auto& [date, work] : record) {
        if (work.characters > f.best) {
            f.best = work.characters;
            f.bestDay = date;
        }
        if (date.year == today.year) {
            f.year += work.characters;
            if (date.month == today.month) f.month += work.characters;
        }
    }
    return f;
}

long long DayCounter::changed(long long count, bool writing) {
    const long long added = writing && last_ ? count - *last_ : 0;
    last_ = count;
    return added;
}

bool addToFile(const std::string& path, const Record& added, std::string* reason) {
    // Two copies adding at once take turns on the lock file.
    const std::string lockPath = path + ".lock";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) {
        if (reason) *reason = files::reasonFor(errno);
        return false;
    }
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {}
    Record record;
    std::string why;
    if (const std::optional<std::string> text = files::readAll(path, &why)) {
        record = parse(*text);
    } else if (::access(path.c_str(), F_OK) == 0) {
        ::close(lock);
        if (reason) *reason = why;
        return false;
    }
    add(record, added);
    const bool written = files::writeAtomically(path, format(record), reason);
    ::close(lock);
    return written;
}

}  // namespace penvox::record
