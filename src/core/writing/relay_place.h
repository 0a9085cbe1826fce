#pragma once
// The relay file on disk, safe where the folder above it is shared with other
// users (a runtime folder everyone may write in).
//
// The relay folder must be the writer's own: a real folder (not a symbolic
// link), owned by the user, with no access for group or others. A send makes
// it so (0700) when it is missing; a folder that is not so is never used, and
// every operation says why. The relay file is never reached through a link:
// a send writes a temporary file in the folder and renames it over the name,
// so whatever stood there (a link included) is replaced, never followed, and
// a receiver never sees half of it; a receive reads it only when it is the
// user's own regular file (a pipe never makes it wait). The window and
// penvox-cli both go through here.
#include <cstdint>
#include <string>
#include <string_view>

namespace penvox::relay {

// One thing on disk, to know it again: an inode number alone may come back
// for the next thing made, its kind and its last change tell them apart.
struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t kind = 0;      // the file type bits of its mode
    std::int64_t changedNs = 0;  // its status change time
    bool operator==(const Identity&) const = default;
};

// What stands at the relay file's name.
struct Look {
    enum class State { Nothing, Something, Refused };
    State state = State::Nothing;
    Identity identity;   // Something: which thing
    std::string reason;  // Refused: why the folder is not used
};
Look look(const std::string& relayFile);

// Writes the bytes as the relay file; false with the reason when the folder
// is refused or the write fails, in which case nothing at the name has
// changed. Every reason here is a whole sentence in Chinese, as the writer
// is told it.
bool write(const std::string& relayFile, std::string_view bytes, std::string* reason);

// The relay file's bytes.
struct Read {
    enum class State { Taken, Missing, Refused };
    State state = State::Missing;
    std::string bytes;   // Taken
    std::string reason;  // Refused
};
Read read(const std::string& relayFile);

// Takes the relay file away: its name is removed (a folder standing there is
// left alone). True when nothing of the relay is left, also when there was
// nothing or the folder is not used; false with the reason when something
// stays at the name.
bool remove(const std::string& relayFile, std::string* reason);

}  // namespace penvox::relay
