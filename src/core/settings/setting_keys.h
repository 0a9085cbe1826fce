#pragma once
// Every section and key of setting.ini, named once. The program reads and
// writes its settings only through these names (UTF-8 here; the file holds
// them as GBK). A key's form and meaning are given beside it.
#include <string>
#include <string_view>

namespace penvox::keys {

struct SettingKey {
    std::string_view section;
    std::string_view name;
};

// Sections.
inline constexpr std::string_view kSoftwareSection = "软件设置";
inline constexpr std::string_view kTextSection = "文本设置";
inline constexpr std::string_view kRunSection = "运行情况";  // in the working directory's file
inline constexpr std::string_view kDiarySection = "日记";
inline constexpr std::string_view kPhrasesSection = "快捷设置";
inline constexpr std::string_view kRecentSection = "最近打开";
inline constexpr std::string_view kPageSection = "版式";
inline constexpr std::string_view kTranslationSection = "翻译服务";

// --- 软件设置: the window and the switches of the settings panel ----------------
inline constexpr SettingKey kHeight{kSoftwareSection, "高度"};                  // integer
inline constexpr SettingKey kWidth{kSoftwareSection, "宽度"};                   // integer
inline constexpr SettingKey kStatusBar{kSoftwareSection, "状态栏"};             // "隐藏" / "显示"
inline constexpr SettingKey kTransparent{kSoftwareSection, "透明化"};           // true only if "真"
inline constexpr SettingKey kAutoSave{kSoftwareSection, "自动保存"};            // true only if "真"
inline constexpr SettingKey kShowStatistics{kSoftwareSection, "显示统计"};      // true only if "真"
inline constexpr SettingKey kPointsSystem{kSoftwareSection, "积分系统00"};      // true unless "假"
inline constexpr SettingKey kRelayDisabled{kSoftwareSection, "P服务"};          // true only if "真"
inline constexpr SettingKey kCheckUpdates{kSoftwareSection, "检查更新"};        // true unless "假"
inline constexpr SettingKey kTheme{kSoftwareSection, "按钮类型"};               // list index
inline constexpr SettingKey kTipKind{kSoftwareSection, "小提示类型"};           // list index
inline constexpr SettingKey kHeaderImage{kSoftwareSection, "顶图类型"};         // list index
inline constexpr SettingKey kKeySound{kSoftwareSection, "键盘音"};              // list index
inline constexpr SettingKey kEditorBackground{kSoftwareSection, "编辑框背景"};  // picture path, empty for none
// The version that holds the text the program was ended with unsaved (by a
// signal or the session's end): told at the next start, then emptied.
inline constexpr SettingKey kUnsavedTextKept{kSoftwareSection, "未保存文字"};  // path, empty for none

// --- 软件设置: activity stamps the daily tasks read -------------------------------
inline constexpr SettingKey kLastStart{kSoftwareSection, "最后一次登录"};  // date stamp
inline constexpr SettingKey kPxtUsed{kSoftwareSection, "pxt使用"};         // date stamp
inline constexpr SettingKey kRecorded{kSoftwareSection, "录音"};           // date stamp
inline constexpr SettingKey kWrote1000{kSoftwareSection, "1000字"};        // date stamps of the milestones
inline constexpr SettingKey kWrote8000{kSoftwareSection, "8000字"};
inline constexpr SettingKey kWrote20000{kSoftwareSection, "20000字"};
inline constexpr SettingKey kWrote100000{kSoftwareSection, "100000字"};
inline constexpr SettingKey kWroteAnHour{kSoftwareSection, "60min"};   // date stamp
inline constexpr SettingKey kScheduleAdded{kSoftwareSection, "time"};  // date stamp

// --- 软件设置: rewards paid (date stamps of the day of payment) ---------------------
inline constexpr SettingKey kLastStartPaid{kSoftwareSection, "最后一登录"};
inline constexpr SettingKey kPxtPaid{kSoftwareSection, "pxt用"};
inline constexpr SettingKey kRecordedPaid{kSoftwareSection, "录"};
inline constexpr SettingKey kWrote1000Paid{kSoftwareSection, "1000"};
inline constexpr SettingKey kWrote8000Paid{kSoftwareSection, "8000"};
inline constexpr SettingKey kWrote20000Paid{kSoftwareSection, "20000"};
inline constexpr SettingKey kWrote100000Paid{kSoftwareSection, "100000"};
inline constexpr SettingKey kWroteAnHourPaid{kSoftwareSection, "60min奖励"};
inline constexpr SettingKey kScheduleAddedPaid{kSoftwareSection, "time奖励"};

// --- 软件设置: beginner tasks ("真" once done) and their rewards ("真" once paid) ----
inline constexpr SettingKey kBeginnerLargeFont{kSoftwareSection, "新手2"};
inline constexpr SettingKey kBeginnerRelay{kSoftwareSection, "新手3"};  // also the transparency switch
inline constexpr SettingKey kBeginnerSchedule{kSoftwareSection, "新手4"};
inline constexpr SettingKey kBeginnerCalculation{kSoftwareSection, "新手5"};
inline constexpr SettingKey kBeginnerShopping{kSoftwareSection, "新手6"};
inline constexpr SettingKey kBeginnerLargeFontPaid{kSoftwareSection, "新2"};
inline constexpr SettingKey kBeginnerRelayPaid{kSoftwareSection, "新3"};
inline constexpr SettingKey kBeginnerSchedulePaid{kSoftwareSection, "新4"};
inline constexpr SettingKey kBeginnerCalculationPaid{kSoftwareSection, "新5"};
inline constexpr SettingKey kBeginnerShoppingPaid{kSoftwareSection, "新6"};

// --- 文本设置 --------------------------------------------------------------------
inline constexpr SettingKey kBackgroundColour{kTextSection, "背景颜色"};  // colour integer
inline constexpr SettingKey kTextColour{kTextSection, "文本颜色"};        // list index
inline constexpr SettingKey kLargeFontMode{kTextSection, "大字体模式"};   // "真" / "假"
inline constexpr SettingKey kFirstUseDone{kTextSection, "first"};         // true only if "真"
// The characters a day's writing aims at (每日目标); 3000 when missing.
inline constexpr SettingKey kDailyGoal{kTextSection, "每日目标"};  // integer
// The day the daily goal was last reached: it is told once a day.
inline constexpr SettingKey kGoalReached{kTextSection, "目标达成"};  // date stamp
// The encoding a new text is first saved in: 0 GBK (also when missing), 1 UTF-8.
inline constexpr SettingKey kNewTextEncoding{kTextSection, "新建文档编码"};  // list index

// --- 版式: the page the editor sets the text on ----------------------------------
inline constexpr SettingKey kPageFont{kPageSection, "字体"};               // font family, empty for the default
inline constexpr SettingKey kLineHeight{kPageSection, "行高"};             // tenths of the font size, 15 when missing
inline constexpr SettingKey kParagraphSpacing{kPageSection, "段间距"};     // tenths of a line
inline constexpr SettingKey kTypesetBlankLines{kPageSection, "排版空行"};  // 一键排版: 1 (also when missing) or 0
inline constexpr SettingKey kColumnWidth{kPageSection, "版心宽度"};        // characters, 0 for the whole editor

// --- 翻译服务: where 划词翻译 sends a selection ----------------------------------
// 0 the designed service (also when missing), 1 a LibreTranslate server.
inline constexpr SettingKey kTranslationService{kTranslationSection, "服务"};       // list index
inline constexpr SettingKey kTranslationServer{kTranslationSection, "服务器地址"};  // as typed, empty for none
inline constexpr SettingKey kTranslationApiKey{kTranslationSection, "API密钥"};     // empty for none

// --- 运行情况 (working directory's file) -----------------------------------------
inline constexpr SettingKey kPointsTotal{kRunSection, "运行"};  // encrypted number

// --- 日记 ------------------------------------------------------------------------
inline constexpr SettingKey kLastDiary{kDiarySection, "最后一次日记"};  // date stamp
inline constexpr SettingKey kLastDiaryPaid{kDiarySection, "最后一日记"};

// --- 快捷设置: the ten common phrases, keys "0" to "9" ------------------------------
inline SettingKey phraseKey(int slot) {
    static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return {kPhrasesSection, kDigits[slot < 0 || slot > 9 ? 0 : slot]};
}

// --- the registry value, kept in registry.ini through the same store ----------------
inline constexpr SettingKey kInstallationFolder{"software\\penvox", "dizhi"};

// --- 最近打开: the documents last opened or saved, newest first ---------------
inline constexpr SettingKey kRecentDocuments[] = {
    {kRecentSection, "文件1"}, {kRecentSection, "文件2"}, {kRecentSection, "文件3"}, {kRecentSection, "文件4"},
    {kRecentSection, "文件5"}, {kRecentSection, "文件6"}, {kRecentSection, "文件7"}, {kRecentSection, "文件8"},
    {kRecentSection, "文件9"}, {kRecentSection, "文件10"}};  // paths, empty for none

}  // namespace penvox::keys
