#include "core/writing/backup_name.h"

#include <cstdint>
#include <cstdio>

namespace penvox::backup {

namespace {

// FNV-1a: stable from run to run and machine to machine.
std::uint32_t hashOf(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string stem(std::string_view titleUtf8) {
    std::string name(titleUtf8);
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    if (name.size() <= kMaxStemBytes) return name;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "~%08x", static_cast<unsigned>(hashOf(titleUtf8)));
    std::size_t cut = kMaxStemBytes - 9;
    while (cut > 0 && isContinuation(name[cut])) --cut;  // whole characters only
    name.resize(cut);
    name += suffix;
    return name;
}

std::string fileName(std::string_view titleUtf8, std::string_view extension) {
    std::string name = stem(titleUtf8);
    name += '.';
    name += extension;
    return name;
}

}  // namespace penvox::backup
