#pragma once
// The announcement page of the update check: the newest version and the
// announcement, found by their markers (case-sensitive, the first of each):
// the version between "最新版本为：" and "</P>", the announcement between
// "软件公告：" and "</P>", each "（换行）" in it a CR LF. The page comes as
// UTF-8 and is read as the program's GBK text. Missing markers give empty pieces.
#include <string>
#include <string_view>

namespace penvox::announcements {

struct Announcement {
    std::string version;  // GBK
    std::string text;     // GBK, breaks CR LF
};

Announcement read(std::string_view pageUtf8);

}  // namespace penvox::announcements
