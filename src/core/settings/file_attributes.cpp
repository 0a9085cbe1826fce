/*
 * Sets or tests a file's write permission bits through stat and chmod.
 */
#include "core/settings/file_attributes.h"

#include <sys/stat.h>

namespace penvox::attributes {

namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

bool changeMode(const std::string& path, mode_t clear, mode_t set) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // Keeping only the 07777 bits preserves the set-id and sticky bits and keeps the file type
    // bits away from chmod.
    const mode_t mode = ((st.st_mode & 07777) & ~clear) | set;
    return ::chmod(path.c_str(), mode) == 0;
}

}  // namespace

bool makeReadOnly(const std::string& path) { return changeMode(path, kAnyWrite, 0); }

bool makeWritable(const std::string& path) { return changeMode(path, 0, S_IWUSR); }

bool isReadOnly(const std::string& path) {
    struct stat st {};
    // Read-only means no write bit for the owner, the group or others.
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & kAnyWrite) == 0;
}

}  // namespace penvox::attributes
