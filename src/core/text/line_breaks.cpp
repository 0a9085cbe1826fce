#include "core/text/line_breaks.h"

namespace penvox::breaks {

namespace {

template <class Char>
std::basic_string<Char> replaced(std::basic_string_view<Char> text, std::basic_string_view<Char> lineEnd) {
    std::basic_string<Char> out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (c == Char('\r') || c == Char('\n')) {
            out += lineEnd;
            if (c == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n')) ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string withBreaks(std::string_view text, std::string_view lineEnd) { return replaced(text, lineEnd); }

std::u16string withBreaks(std::u16string_view text, std::u16string_view lineEnd) { return replaced(text, lineEnd); }

}  // namespace penvox::breaks
