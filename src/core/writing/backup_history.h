#pragma once
// The history of a title's versions, in its folder under 备份/历史/: a
// version is named by the moment it was kept, "20261211-103000.txt" (a second
// one in the same second "20261211-103000_2.txt"). At most kMaxVersions are
// kept, the oldest removed first, and a version equal to the newest one kept
// is not kept again.
#include "core/writing/header_lines.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace penvox::backup {

inline constexpr std::size_t kMaxVersions = 50;
// While writing, the copy becomes a version at most this often.
inline constexpr std::int64_t kVersionIntervalSeconds = 600;

std::string versionName(const headers::Moment& at, int sequence, std::string_view extension);

// The version names among `names` (anything else is left out), oldest first.
std::vector<std::string> versionsOldestFirst(const std::vector<std::string>& names);

// A copy that would lose more than a quarter of its bytes.
inline bool shrinksByMoreThanAQuarter(std::size_t before, std::size_t after) { return after * 4 < before * 3; }

// Seconds of a local moment on one scale (days since 1970 and the time of day).
std::int64_t secondsOf(const headers::Moment& at);

// Keeps `bytes` as the newest version in `folder` (created when missing),
// unless the newest version kept already holds them, then removes the oldest
// beyond kMaxVersions. The name of the version that holds the bytes, or
// nothing when it could not be written.
std::optional<std::string> keepVersion(const std::string& folder, std::string_view bytes, const headers::Moment& at,
                                       std::string_view extension);

}  // namespace penvox::backup
