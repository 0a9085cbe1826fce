#pragma once
// The backup copies of a text: <run directory>/备份/<stem>.txt (or .pxt for an
// encrypted document), and its versions in <run directory>/备份/历史/<stem>/.
// The stem is the title as it is, but for the characters a Linux file name
// cannot hold ("/" and the zero character, which become "_"); a title too
// long for a file name is shortened to a prefix of whole characters, "~" and
// eight hex digits of a hash of the whole title, so every title has a copy.
#include <cstddef>
#include <string>
#include <string_view>

namespace penvox::backup {

inline constexpr const char* kFolder = "备份";
inline constexpr const char* kHistoryFolder = "历史";
// The longest stem: a file name of it with its extension, or a version name
// inside a folder of it, fits the 255 bytes of a Linux file name.
inline constexpr std::size_t kMaxStemBytes = 240;

std::string stem(std::string_view titleUtf8);
std::string fileName(std::string_view titleUtf8, std::string_view extension = "txt");  // "<stem>.txt"

}  // namespace penvox::backup
