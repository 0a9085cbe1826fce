#include "core/writing/backup_history.h"

#include "core/documents/atomic_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace penvox::backup {

namespace {

struct Parsed {
    std::string stamp;  // "20261211-103000"
    int sequence = 1;
};

std::optional<Parsed> parse(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string_view base = name.substr(0, dot);
    Parsed parsed;
    const std::size_t underscore = base.find('_');
    if (underscore != std::string_view::npos) {
        const std::string_view number = base.substr(underscore + 1);
        if (number.empty() || number.size() > 6) return std::nullopt;
        parsed.sequence = 0;
        for (const char c : number) {
            if (c < '0' || c > '9') return std::nullopt;
            parsed.sequence = parsed.sequence * 10 + (c - '0');
        }
        base = base.substr(0, underscore);
    }
    if (base.size() != 15 || base[8] != '-') return std::nullopt;
    for (std::size_t i = 0; i < base.size(); ++i)
        if (i != 8 && (base[i] < '0' || base[i] > '9')) return std::nullopt;
    parsed.stamp = std::string(base);
    return parsed;
}

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::string versionName(const headers::Moment& at, int sequence, std::string_view extension) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d", at.year, at.month, at.day, at.hour, at.minute,
                  at.second);
    std::string result = name;
    if (sequence > 1) {
        result += '_';
        result += std::to_string(sequence);
    }
    result += '.';
    result += extension;
    return result;
}

std::vector<std::string> versionsOldestFirst(const std::vector<std::string>& names) {
    std::vector<std::pair<Parsed, std::string>> versions;
    for (const std::string& name : names)
        if (std::optional<Parsed> parsed = parse(name)) versions.emplace_back(std::move(*parsed), name);
    std::sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.stamp, a.first.sequence, a.second) <
               std::tie(b.first.stamp, b.first.sequence, b.second);
    });
    std::vector<std::string> ordered;
    for (auto& v : versions) ordered.push_back(std::move(v.second));
    return ordered;
}

std::int64_t secondsOf(const headers::Moment& at) {
    return daysFromCivil(at.year, static_cast<unsigned>(at.month), static_cast<unsigned>(at.day)) * 86400 +
           at.hour * 3600 + at.minute * 60 + at.second;
}

std::optional<std::string> keepVersion(const std::string& folder, std::string_view bytes, const headers::Moment& at,
                                       std::string_view extension) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(fs::path(folder), error);
    std::vector<std::string> names;
    for (fs::directory_iterator it(fs::path(folder), error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::vector<std::string> versions = versionsOldestFirst(names);
    if (!versions.empty()) {
        std::string reason;
        const std::optional<std::string> newest = files::readAll(folder + "/" + versions.back(), &reason);
        if (newest && *newest == bytes) return versions.back();
    }
    std::string name;
    for (int sequence = 1;; ++sequence) {
        name = versionName(at, sequence, extension);
        if (std::find(names.begin(), names.end(), name) == names.end() && !fs::exists(fs::path(folder) / name, error))
            break;
    }
    if (!files::writeAtomically(folder + "/" + name, bytes, nullptr)) return std::nullopt;
    versions.push_back(name);
    versions = versionsOldestFirst(versions);
    while (versions.size() > kMaxVersions) {
        fs::remove(fs::path(folder) / versions.front(), error);
        versions.erase(versions.begin());
    }
    return name;
}

}  // namespace penvox::backup
