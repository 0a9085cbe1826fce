// penvox-cli convert: simplified and traditional conversion of a manuscript.
#include "cli/commands.h"
#include "cli/documents_in.h"
#include "cli/output.h"
#include "core/text/chinese_conversion.h"

#include <optional>
#include <string>

namespace penvox::cli {

// penvox-cli convert --to traditional|simplified FILE [--password P]: the
// editor's "简体繁体转换", character for character, printed as GBK bytes or, when asked, UTF-8.
int runConvert(const Arguments& args) {
    const std::string to = args.option("to").value_or("");
    conversion::Direction direction;
    if (to == "traditional")
        direction = conversion::Direction::ToTraditional;
    else if (to == "simplified")
        direction = conversion::Direction::ToSimplified;
    else
        return usageError("convert: say --to traditional or --to simplified");
    const std::optional<documents::Encoding> encoding = outputEncoding(args);
    if (!encoding) return usageError("convert: --encoding takes gbk or utf-8");
    const std::optional<std::string> key = keyTextFor(args);
    if (!key) return badPassword();
    const std::optional<std::string> text = readDocument(args.positional[0], *key);
    if (!text) return kFailure;
    std::string reason;
    const conversion::CharacterTable* table = conversion::CharacterTable::installed(direction, &reason);
    if (!table) {
        complain(join({"convert: ", reason, " (install OpenCC's dictionaries: apt-get install libopencc1.1)"}));
        return kFailure;
    }
    return writeTextOut(table->convert(*text), *encoding) ? 0 : kFailure;
}

}  // namespace penvox::cli
