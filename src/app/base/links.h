#pragma once
// Every address the program opens or reads, in one table. The web pages are
// the project's own site; the manual ships with the program and opens from
// a local copy.
namespace penvox::links {

inline constexpr const char* kSite = "https://penvox.github.io/";
// The announcement page the update check reads (its markers: 最新版本为：, 软件公告：, </P>).
inline constexpr const char* kAnnouncements = "https://penvox.github.io/announcement.html";
inline constexpr const char* kProductSite = "https://penvox.github.io/download.html";   // 访问官网更新
inline constexpr const char* kOpenSource = "https://github.com/penvox/penvox";          // Penvox开源计划
inline constexpr const char* kContact = "https://matrix.to/#/#penvox:matrix.org";       // 联系作者, a chat room
inline constexpr const char* kBlog = "https://penvox.github.io/blog/";                  // 官方博客
inline constexpr const char* kMailingList = "https://penvox.github.io/subscribe.html";  // 邮箱订阅更新
inline constexpr const char* kSurvey = "https://penvox.github.io/survey.html";          // 参与用户调查
// The translation service (the Microsoft Translator V2 HTTP interface).
inline constexpr const char* kTranslationHost = "api.microsofttranslator.com";
// The manual's sections opened by the help buttons.
inline constexpr const char* kManualTitlesSection = "titles";

// The shipped manual inside the program's resources.
inline constexpr const char* kManualResource = ":/manual/manual.html";

}  // namespace penvox::links
