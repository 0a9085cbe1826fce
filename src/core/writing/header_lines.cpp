#include "core/writing/header_lines.h"

namespace penvox::headers {

namespace {
std::string datePieces(const Moment& at) {
    std::string text = std::to_string(at.year);
    text += "年";
    text += std::to_string(at.month);
    text += "月";
    text += std::to_string(at.day);
    text += "日";
    return text;
}
std::string produced(const char* kind, const Moment& at) {
    std::string text = kind;
    text += "： 产生于";
    text += timePieces(at);
    text += "    by：Penvox";
    return text;
}
}  // namespace

std::string timePieces(const Moment& at) {
    std::string text = datePieces(at);
    text += std::to_string(at.hour);
    text += "时";
    text += std::to_string(at.minute);
    text += "分";
    text += std::to_string(at.second);
    text += "秒";
    return text;
}

std::string temporaryText(const Moment& at) { return produced("临时文本", at); }
std::string relayDocument(const Moment& at) { return "P穿越文档  产生于：" + timePieces(at) + "    by：Penvox"; }
std::string schedule(const Moment& at) { return produced("P日程", at); }
std::string shoppingList(const Moment& at) { return produced("P清单", at); }

std::string weekdayName(int weekday) {
    static const char* const kNames[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    if (weekday < 1 || weekday > 7) return "星期" + std::to_string(weekday);
    return kNames[weekday - 1];
}

std::string diary(const Moment& at) {
    std::string text = datePieces(at);
    text += weekdayName(at.weekday);
    text += "     by：Penvox日记";
    return text;
}

}  // namespace penvox::headers
