#pragma once
// The writing record (写作记录.csv in the run folder): for each day, the
// characters written (the growth of the current count while writing,
// deletions taken off, never below zero for the day) and the minutes spent
// writing. A plain table a writer can open anywhere:
//   日期,字数,分钟
//   2026-12-13,1250,42
// Each running copy adds what it wrote to the file (read, added, written
// whole under a lock), so two copies writing at once both count.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace penvox::record {

struct Date {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const Date&) const = default;
};

struct DayWork {
    long long characters = 0;
    long long minutes = 0;
    bool operator==(const DayWork&) const = default;
};

using Record = std::map<Date, DayWork>;

// The table's text, and back. Lines that are not a day (the heading, a
// hand-edited line) are skipped.
std::string format(const Record& record);
Record parse(std::string_view text);

// `added` into `record`: a day's characters never end below zero.
void add(Record& record, const Record& added);

// What the calendar tells of a record on `today`.
struct Figures {
    long long today = 0;
    int streak = 0;  // days in a row with writing, up to today (or yesterday when today has none yet)
    Date bestDay;    // the day with most characters (the earliest of equals); year 0 when none
    long long best = 0;
    long long month = 0, year = 0;  // today's month's and year's totals
};
Figures figuresOf(const Record& record, const Date& today);

// The day before and after, and the weekday (0 Sunday ... 6 Saturday).
Date previousDay(const Date& date);
Date nextDay(const Date& date);
int weekdayOf(const Date& date);

// The growth of the current count, change by change: only what changes while
// writing counts; any other change (a document opened, a relay text received,
// the writing begun or ended) only moves the starting point.
class DayCounter {
public:
    // The count after a change, and whether the change was writing.
    // Returns the characters the change adds (negative for deletions).
    long long changed(long long count, bool writing);

private:
    std::optional<long long> last_;
};

// Adds `added` to the record file at `path` under an exclusive lock on a
// lock file beside it, writing the file whole and atomically. False, with the
// reason, when it cannot be read or written (nothing is then lost from
// `added`: the caller keeps it for the next time).
bool addToFile(const std::string& path, const Record& added, std::string* reason);

}  // namespace penvox::record
