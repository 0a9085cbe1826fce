/*
 * Checks the points rules: the order in which the fifteen task rows are listed given which are
 * done, the task table's numbers, texts, keys and point values, which key each activity is
 * recorded under, the text of a done task, the five-fold day, the title a points total reaches and
 * the features a total unlocks. Each test calls the rule functions directly with fixed inputs, so
 * the expected values are the rules themselves written out.
 */
#include "core/points/points_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

namespace points = penvox::points;

// listOrder takes one done flag per row, index 0 for row 1, and returns 1-based row numbers; with
// nothing done the rows keep a fixed mixed order, and with all done they come in plain numeric
// order.
TEST(PointsRules, ListOrderWithNothingDoneAndEverythingDone) {
    std::array<bool, 15> none{};
    EXPECT_EQ(points::listOrder(none), (std::vector<int>{1, 4, 5, 6, 7, 9, 8, 2, 3, 15, 10, 11, 12, 13, 14}));
    std::array<bool, 15> all;
    all.fill(true);
    EXPECT_EQ(points::listOrder(all), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(PointsRules, ListOrderWithSomeDone) {
    // A first start (only row 1 done): row 1 appends to the empty list, so it
    // stays on top.
    std::array<bool, 15> firstStart{};
    firstStart[0] = true;
    EXPECT_EQ(points::listOrder(firstStart), (std::vector<int>{1, 4, 5, 6, 7, 9, 8, 2, 3, 15, 10, 11, 12, 13, 14}));
    // Only the diary done: it appends, and the rows after it are inserted by
    // position into a list that is one row shorter at the top.
    std::array<bool, 15> diary{};
    diary[3] = true;
    EXPECT_EQ(points::listOrder(diary), (std::vector<int>{1, 2, 5, 6, 7, 9, 8, 3, 4, 15, 10, 11, 12, 13, 14}));
    // Every task in the list exactly once, whatever is done.
    for (unsigned mask = 0; mask < (1u << 15); mask += 97) {
        std::array<bool, 15> done{};
        for (int k = 0; k < 15; ++k) done[static_cast<std::size_t>(k)] = (mask >> k) & 1;
        const std::vector<int> order = points::listOrder(done);
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 15u) << mask;
    }
}

// Row k of the table has number k + 1; rows 1 to 9 and 15 are daily, and a daily row earns five
// times its points on the five-fold day, any other row the same points.
TEST(PointsRules, TaskTable) {
    const auto& tasks = points::tasks();
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        const points::Task& t = tasks[k];
        EXPECT_EQ(t.number, static_cast<int>(k) + 1);
        EXPECT_EQ(t.daily, t.number <= 9 || t.number == 15) << t.number;
        EXPECT_NE(std::string(t.notDoneText).find("×未完成 +"), std::string::npos) << t.number;
        EXPECT_EQ(t.fiveFoldPoints, t.daily ? 5 * t.points : t.points) << t.number;
    }
    EXPECT_STREQ(tasks[0].notDoneText, "勤劳蜜蜂 每天打开一次Penvox×未完成 +10积分");
    EXPECT_STREQ(tasks[14].notDoneText, "井井有条 每天使用Penvox的日程功能添加日程×未完成 +8积分");
    EXPECT_EQ(tasks[3].activity.section, "日记");
    EXPECT_EQ(tasks[3].activity.name, "最后一次日记");
    EXPECT_EQ(tasks[3].reward.section, "日记");
    EXPECT_EQ(tasks[3].reward.name, "最后一日记");
    EXPECT_EQ(tasks[6].activity.name, "20000字");
    // Rows 9 and 15 record their payment apart from their activity keys.
    EXPECT_EQ(tasks[8].activity.name, "60min");
    EXPECT_EQ(tasks[8].reward.name, "60min奖励");
    EXPECT_EQ(tasks[14].activity.name, "time");
    EXPECT_EQ(tasks[14].reward.name, "time奖励");
    // No two rows share a reward key in the same section, and no reward key is
    // an activity key.
    std::set<std::string> rewardKeys, activityKeys;
    // Keys are joined as section/name so that equal names in different sections stay apart.
    for (const points::Task& t : tasks) {
        EXPECT_TRUE(rewardKeys.insert(std::string(t.reward.section) + "/" + std::string(t.reward.name)).second)
            << t.number;
        activityKeys.insert(std::string(t.activity.section) + "/" + std::string(t.activity.name));
    }
    // A reward key equal to an activity key would let one stored value stand for both the activity
    // and its payment, which this loop rules out.
    for (const std::string& key : rewardKeys) EXPECT_EQ(activityKeys.count(key), 0u) << key;
}

// taskOf maps each activity to its row; every key lives in the settings section except the
// diary's, and only the rows keyed 新手2 to 新手6 are one-off rather than daily.
TEST(PointsRules, EachActivityIsRecordedUnderTheKeyOfItsTask) {
    using points::Activity;
    const struct {
        Activity activity;
        const char* section;
        const char* key;
        bool daily;
    } cases[] = {
        {Activity::Started, "软件设置", "最后一次登录", true},
        {Activity::EncryptedDocumentOpened, "软件设置", "pxt使用", true},
        {Activity::Recorded, "软件设置", "录音", true},
        {Activity::DiaryWritten, "日记", "最后一次日记", true},
        {Activity::Wrote1000, "软件设置", "1000字", true},
        {Activity::Wrote8000, "软件设置", "8000字", true},
        {Activity::Wrote20000, "软件设置", "20000字", true},
        {Activity::Wrote100000, "软件设置", "100000字", true},
        {Activity::WroteAnHour, "软件设置", "60min", true},
        {Activity::LargeFontTried, "软件设置", "新手2", false},
        {Activity::TextRelayed, "软件设置", "新手3", false},
        {Activity::ScheduleTried, "软件设置", "新手4", false},
        {Activity::ExpressionCalculated, "软件设置", "新手5", false},
        {Activity::ShoppingListStarted, "软件设置", "新手6", false},
        {Activity::ScheduleEntryAdded, "软件设置", "time", true},
    };
    for (const auto& c : cases) {
        const points::Task& task = points::taskOf(c.activity);
        EXPECT_EQ(task.activity.section, c.section) << c.key;
        EXPECT_EQ(task.activity.name, c.key);
        EXPECT_EQ(task.daily, c.daily) << c.key;
    }
}

// doneText rebuilds the row's text with the done mark in place of the not-done mark, keeping the
// task name and the points.
TEST(PointsRules, DoneText) {
    EXPECT_EQ(points::doneText(points::tasks()[3]), "日记达人 每天写一篇日记√完成 +10积分");
    EXPECT_EQ(points::doneText(points::tasks()[9]), "新手任务 体验一次大字体模式√完成 +1积分");
    for (const points::Task& t : points::tasks()) {
        const std::string done = points::doneText(t);
        EXPECT_EQ(done.find("×未完成"), std::string::npos);
        EXPECT_NE(done.find("√完成 +"), std::string::npos);
    }
}

// Weekdays are numbered 1 to 7, and only 1 is five-fold.
TEST(PointsRules, FiveFoldOnSundayOnly) {
    for (int weekday = 1; weekday <= 7; ++weekday) EXPECT_EQ(points::isFiveFoldDay(weekday), weekday == 1) << weekday;
}

// titleFor returns a pointer into the fixed title table, or null for a negative total; thresholds
// are inclusive, so 500 already reaches the Lv.5 title, and the lower titles carry no colour.
TEST(PointsRules, TitleReached) {
    struct Case {
        long long total;
        const char* text;  // nullptr: no title
        std::optional<long> colour;
    };
    const std::vector<Case> cases = {
        {-1, nullptr, std::nullopt},
        {0, "称号：积分菜鸟 Lv.1", std::nullopt},
        {99, "称号：积分菜鸟 Lv.1", std::nullopt},
        {499, "称号：积分能手 Lv.4", std::nullopt},
        {500, "称号：积分达人 Lv.5", 65280},
        {9999, "称号：写作王者 Lv.10", 65280},
        {10000, "称号：至尊等级 写作帝王 Lv.11", 255},
        {100000, "称号：至尊等级 银牌写手 Lv.20", 16711824},
        {300000, "称号：至尊等级 金牌写手 Lv.24", 16711935},
        {99999999, "称号：王尊等级 最强王者 Lv.29", 16711935},
        {100000000, "称号：最高等级 至强王者 Lv.MAX", 4845050},
        {2147483647, "称号：最高等级 至强王者 Lv.MAX", 4845050},
    };
    for (const Case& c : cases) {
        const points::Title* title = points::titleFor(c.total);
        if (!c.text) {
            EXPECT_EQ(title, nullptr) << c.total;
            continue;
        }
        ASSERT_NE(title, nullptr) << c.total;
        EXPECT_STREQ(title->text, c.text) << c.total;
        EXPECT_EQ(title->colour, c.colour) << c.total;
    }
    // Thirty titles in all, from Lv.1 to Lv.MAX.
    EXPECT_EQ(points::titles().size(), 30u);
}

// The cases bracket each threshold: statistics and random names need a total of at least 0,
// colours 2 to 6 at least 1, the custom background at least 500 and the custom header more than
// 500; colour 1 is allowed even below 0, colour 0 always, and indices outside 0 to 6 never.
TEST(PointsRules, Gates) {
    struct Case {
        long long total;
        bool statistics, names, colour1, colour2, colour6, header, background;
    };
    const std::vector<Case> cases = {
        {-1, false, false, true, false, false, false, false}, {0, true, true, true, false, false, false, false},
        {1, true, true, true, true, true, false, false},      {499, true, true, true, true, true, false, false},
        {500, true, true, true, true, true, false, true},     {501, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(points::detailedStatisticsAllowed(c.total), c.statistics) << c.total;
        EXPECT_EQ(points::randomNamesAllowed(c.total), c.names) << c.total;
        EXPECT_EQ(points::textColourAllowed(0, c.total), true) << c.total;
        EXPECT_EQ(points::textColourAllowed(1, c.total), c.colour1) << c.total;
        for (int index = 2; index <= 5; ++index)
            EXPECT_EQ(points::textColourAllowed(index, c.total), c.colour2) << c.total;
        EXPECT_EQ(points::textColourAllowed(6, c.total), c.colour6) << c.total;
        EXPECT_FALSE(points::textColourAllowed(7, c.total)) << c.total;
        EXPECT_FALSE(points::textColourAllowed(-1, c.total)) << c.total;
        EXPECT_EQ(points::customHeaderAllowed(c.total), c.header) << c.total;
        EXPECT_EQ(points::customBackgroundAllowed(c.total), c.background) << c.total;
    }
    // The refusal texts depend only on the colour index, not on any total; index 1 has none.
    EXPECT_STREQ(points::textColourRefusal(2), "积分不足，需要达到500积分才能使用");
    EXPECT_STREQ(points::textColourRefusal(5), "积分不足，需要达到500积分才能使用");
    EXPECT_STREQ(points::textColourRefusal(6), "积分不足，需要达到0积分才能使用");
    EXPECT_STREQ(points::textColourRefusal(1), "");
}

}  // namespace
