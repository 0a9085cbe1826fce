#pragma once
// 最近打开: the documents last opened or saved, newest first, each once, at
// most ten. The list is kept in setting.ini (section 最近打开, keys 文件1 …
// 文件10); these rules say how it changes.
#include <cstddef>
#include <string>
#include <vector>

namespace penvox::recent {

inline constexpr std::size_t kCount = 10;

// The list with `path` in front (taken out of where it stood), empty entries
// dropped, at most kCount long.
std::vector<std::string> remembered(const std::vector<std::string>& list, const std::string& path);
// The list without `path`.
std::vector<std::string> forgotten(const std::vector<std::string>& list, const std::string& path);

}  // namespace penvox::recent
