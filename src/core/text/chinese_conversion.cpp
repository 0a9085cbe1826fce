/*
 * Builds, from an OpenCC character dictionary, a flat table with one entry for every GBK
 * double-byte code, then rewrites GBK text through it. load opens the .ocd2 file and looks up each
 * double-byte code's UTF-8 form in the dictionary. It keeps a candidate only if that candidate
 * comes back as a single valid double-byte GBK code. installed keeps one result per direction in a
 * static slot, so the file is read at most once per direction. convert copies the text and
 * replaces only the byte pairs whose table entry is nonzero.
 */
#include "core/text/chinese_conversion.h"

#include "core/errors/reasons.h"
#include "core/text/gbk_codec.h"

#include <opencc/Exception.hpp>
#include <opencc/MarisaDict.hpp>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <mutex>

namespace penvox::conversion {

namespace {

bool isLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool isTrail(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

std::size_t indexOf(unsigned char lead, unsigned char trail) {
    // Packs the 126 leads × 191 trail positions densely; e.g. 0x82 0x41 gives 1 × 191 + 1 = 192,
    // and 0xFE 0xFE gives 125 × 191 + 190 = 24065, the last slot of kCodes.
    return static_cast<std::size_t>(lead - 0x81) * 191 + (trail - 0x40);
}

}  // namespace

std::string dictionaryFile(Direction direction, const std::string& dataFolder) {
    return dataFolder + (direction == Direction::ToTraditional ? "/STCharacters.ocd2" : "/TSCharacters.ocd2");
}

std::string installedDataFolder() { return PENVOX_OPENCC_DATA; }

std::optional<CharacterTable> CharacterTable::load(const std::string& ocd2Path, std::string* reason) {
    std::FILE* file = std::fopen(ocd2Path.c_str(), "rb");
    if (!file) {
        if (reason) *reason = "无法打开字典文件 " + ocd2Path + "：" + reasons::ofErrno(errno);
        return std::nullopt;
    }
    opencc::MarisaDictPtr dictionary;
    bool unreadable = false;
    try {
        dictionary = opencc::MarisaDict::NewFromFile(file);
    } catch (const opencc::Exception&) {
        unreadable = true;
    } catch (const std::exception&) {
        unreadable = true;
    }
    if (unreadable) {
        // OpenCC's own account is in English and says no more than this.
        std::fclose(file);
        if (reason) *reason = "字典文件 " + ocd2Path + " 无法读取：它已损坏，或不是简繁转换的字典";
        return std::nullopt;
    }
    std::fclose(file);

    auto table = std::make_shared<std::array<std::uint16_t, kCodes>>();
    table->fill(0);
    // Visits 190 trails per lead, since 0x7F is skipped; codes that gbk::toUtf8 cannot decode are
    // dropped by the U+FFFD check below.
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = gbk::toUtf8(std::string_view(code, 2));
            if (utf8.find("\xEF\xBF\xBD") != std::string::npos) continue;  // not a character
            const opencc::Optional<const opencc::DictEntry*> entry = dictionary->Match(utf8.data(), utf8.size());
            if (entry.IsNull()) continue;
            const std::string mapped = gbk::fromUtf8(entry.Get()->GetDefault());
            // Only one double-byte character for one keeps the text's length.
            if (mapped.size() != 2 || !isLead(static_cast<unsigned char>(mapped[0])) ||
                !isTrail(static_cast<unsigned char>(mapped[1])) || gbk::toUtf8(mapped) != entry.Get()->GetDefault())
                continue;
            (*table)[indexOf(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))] =
                static_cast<std::uint16_t>(static_cast<unsigned char>(mapped[0]) << 8 |
                                           static_cast<unsigned char>(mapped[1]));
        }
    }
    CharacterTable loaded;
    loaded.table_ = std::move(table);
    return loaded;
}

const CharacterTable* CharacterTable::installed(Direction direction, std::string* reason) {
    struct Installed {
        std::once_flag once;
        std::optional<CharacterTable> table;
        std::string reason;
    };
    // Slot 0 holds simplified-to-traditional and slot 1 the reverse. Because of call_once, a
    // failed load is not retried; later callers receive the stored reason.
    static Installed tables[2];
    Installed& slot = tables[direction == Direction::ToTraditional ? 0 : 1];
    std::call_once(slot.once, [&slot, direction] {
        slot.table = load(dictionaryFile(direction, installedDataFolder()), &slot.reason);
    });
    if (!slot.table && reason) *reason = slot.reason;
    return slot.table ? &*slot.table : nullptr;
}

std::string CharacterTable::convert(std::string_view gbkText) const {
    std::string out(gbkText);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto lead = static_cast<unsigned char>(out[i]);
        if (!isLead(lead)) continue;
        // A lead byte at the very end has no partner and stays as it is.
        if (i + 1 >= out.size()) break;
        const auto trail = static_cast<unsigned char>(out[i + 1]);
        // A four-byte sequence (its second byte a digit) passes unchanged.
        if (trail >= 0x30 && trail <= 0x39) {
            // Together with the loop's ++i, this skips all four bytes; e.g. at i = 5 the next byte
            // examined is i = 9.
            i += 3;
            continue;
        }
        // With an invalid trail, only the lead is passed over, and the trail byte is examined on
        // its own.
        if (!isTrail(trail)) continue;
        if (const std::uint16_t mapped = (*table_)[indexOf(lead, trail)]) {
            out[i] = static_cast<char>(mapped >> 8);
            out[i + 1] = static_cast<char>(mapped & 0xFF);
        }
        // Steps past the trail so it is never read as a lead.
        ++i;
    }
    return out;
}

}  // namespace penvox::conversion
