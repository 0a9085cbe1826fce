#pragma once
// Simplified and traditional conversion, character for character over the
// program's GBK text: each double-byte character is replaced by the first
// candidate of OpenCC's character dictionary (STCharacters for simplified to
// traditional, TSCharacters the other way), when that candidate is itself
// one GBK double-byte character; everything else stays as it is. The text
// keeps its length in bytes and its lines.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace penvox::conversion {

enum class Direction { ToTraditional, ToSimplified };

// The dictionary file of a direction in OpenCC's data folder.
std::string dictionaryFile(Direction direction, const std::string& dataFolder);
// The data folder OpenCC was installed with.
std::string installedDataFolder();

class CharacterTable {
public:
    // Loads an OpenCC dictionary (.ocd2) into a table over every GBK
    // double-byte code; nothing, with the reason, when it cannot be read.
    static std::optional<CharacterTable> load(const std::string& ocd2Path, std::string* reason = nullptr);
    // The installed table of a direction, loaded once (thread-safe); nothing
    // when OpenCC's dictionaries are missing.
    static const CharacterTable* installed(Direction direction, std::string* reason = nullptr);

    std::string convert(std::string_view gbkText) const;

private:
    // Indexed by (lead − 0x81) × 191 + (trail − 0x40); 0 keeps the character.
    static constexpr std::size_t kCodes = 126 * 191;
    std::shared_ptr<const std::array<std::uint16_t, kCodes>> table_;
};

}  // namespace penvox::conversion
