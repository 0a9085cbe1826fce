#include "core/writing/writing_record.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace penvox::record {
namespace {

TEST(WritingRecord, TheTableReadsBackAndSkipsWhatIsNoDay) {
    const Record record{{{2026, 12, 12}, {800, 30}}, {{2026, 12, 13}, {1250, 42}}};
    EXPECT_EQ(format(record), "日期,字数,分钟\n2026-12-12,800,30\n2026-12-13,1250,42\n");
    EXPECT_EQ(parse(format(record)), record);
    // CR LF, a hand-edited line, a date that is no date, a day twice (added).
    const Record read = parse(
        "日期,字数,分钟\r\n2026-12-13,100,5\r\n垃圾\n2026-02-30,5,5\n2026-12-13,50,1\n2026-1-1,5,5\n2026-12-14,x,1\n");
    EXPECT_EQ(read, (Record{{{2026, 12, 13}, {150, 6}}}));
}

TEST(WritingRecord, ADaysCharactersNeverEndBelowZero) {
    Record record{{{2026, 12, 13}, {100, 5}}};
    add(record, Record{{{2026, 12, 13}, {-300, 1}}, {{2026, 12, 14}, {-20, 0}}});
    EXPECT_EQ(record.at({2026, 12, 13}).characters, 0);
    EXPECT_EQ(record.at({2026, 12, 13}).minutes, 6);
    EXPECT_EQ(record.at({2026, 12, 14}).characters, 0);
}

// Typing, deleting, undo, opening a document, a relay text, the writing
// begun: only changes while writing count.
TEST(WritingRecord, OnlyWritingCounts) {
    DayCounter counter;
    const struct {
        long long count;
        bool writing;
        long long added;
    } steps[] = {
        {0, false, 0},     // the greeting replaced: nothing written
        {40, true, 40},    // typing
        {35, true, -5},    // deleting
        {40, true, 5},     // undo of the deletion
        {5040, false, 0},  // a document opened (or a relay text received)
        {5050, true, 10},  // typing on after it
        {5050, false, 0},  // the writing ends
        {12, false, 0},    // the greeting back
        {12, true, 0},     // writing begins: nothing yet
        {20, true, 8},
    };
    for (const auto& s : steps) EXPECT_EQ(counter.changed(s.count, s.writing), s.added) << s.count;
}

TEST(WritingRecord, FiguresOfTheCalendar) {
    const Record record{{{2025, 12, 31}, {900, 10}}, {{2026, 1, 1}, {300, 5}},    {{2026, 11, 30}, {4000, 60}},
                        {{2026, 12, 11}, {500, 9}},  {{2026, 12, 12}, {800, 30}}, {{2026, 12, 13}, {1250, 42}}};
    const Figures f = figuresOf(record, {2026, 12, 13});
    EXPECT_EQ(f.today, 1250);
    EXPECT_EQ(f.streak, 3);
    EXPECT_EQ(f.best, 4000);
    EXPECT_EQ(f.bestDay, (Date{2026, 11, 30}));
    EXPECT_EQ(f.month, 2550);
    EXPECT_EQ(f.year, 6850);
    // Before today's first words the streak still counts up to yesterday.
    EXPECT_EQ(figuresOf(record, {2026, 12, 14}).streak, 3);
    EXPECT_EQ(figuresOf(record, {2026, 12, 15}).streak, 0);
    // Across the year's end.
    EXPECT_EQ(figuresOf(record, {2026, 1, 1}).streak, 2);
    EXPECT_EQ(figuresOf({}, {2026, 1, 1}).best, 0);
}

TEST(WritingRecord, DaysAndWeekdays) {
    EXPECT_EQ(nextDay({2024, 2, 28}), (Date{2024, 2, 29}));
    EXPECT_EQ(nextDay({2026, 2, 28}), (Date{2026, 3, 1}));
    EXPECT_EQ(nextDay({2026, 12, 31}), (Date{2027, 1, 1}));
    EXPECT_EQ(previousDay({2026, 3, 1}), (Date{2026, 2, 28}));
    EXPECT_EQ(previousDay({2027, 1, 1}), (Date{2026, 12, 31}));
    EXPECT_EQ(weekdayOf({2026, 12, 13}), 0);  // a Sunday
    EXPECT_EQ(weekdayOf({2017, 5, 1}), 1);    // a Monday
}

// Two copies adding to one file: both count; a file that cannot be read is
// not written over.
TEST(WritingRecord, CopiesAddToTheFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("record-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "写作记录.csv").string();
    std::string reason;
    ASSERT_TRUE(addToFile(path, Record{{{2026, 12, 13}, {100, 2}}}, &reason)) << reason;
    ASSERT_TRUE(addToFile(path, Record{{{2026, 12, 13}, {50, 1}}, {{2026, 12, 14}, {7, 0}}}, &reason)) << reason;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "日期,字数,分钟\n2026-12-13,150,3\n2026-12-14,7,0\n");
    // A folder where the file should be: refused with a reason.
    const std::string folder = (dir / "folder.csv").string();
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(addToFile(folder, Record{{{2026, 12, 13}, {1, 0}}}, &reason));
    EXPECT_FALSE(reason.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace penvox::record
