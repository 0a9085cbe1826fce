#include "core/writing/announcement.h"

#include "core/text/gbk_codec.h"
#include "core/writing/entry_lines.h"

namespace penvox::announcements {

Announcement read(std::string_view pageUtf8) {
    const std::string page = gbk::fromUtf8(pageUtf8);
    static const std::string versionMarker = gbk::fromUtf8("最新版本为：");
    static const std::string textMarker = gbk::fromUtf8("软件公告：");
    static const std::string lineBreak = gbk::fromUtf8("（换行）");
    Announcement result;
    result.version = entries::textBetween(page, versionMarker, "</P>");
    std::string text = entries::textBetween(page, textMarker, "</P>");
    for (std::size_t at = text.find(lineBreak); at != std::string::npos; at = text.find(lineBreak, at + 2))
        text.replace(at, lineBreak.size(), "\r\n");
    result.text = std::move(text);
    return result;
}

}  // namespace penvox::announcements
