#include "core/text/typesetting.h"

#include <vector>

namespace penvox::typesetting {

namespace {

using Text = std::u32string;

Text decode(std::u16string_view text) {
    Text out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            out += static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out += unit;
        }
    }
    return out;
}

void encode(const Text& text, std::u16string& out) {
    for (const char32_t c : text) {
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
}

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0 || c == 0xFEFF || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x202F || c == 0x205F;
}

bool isChinese(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// A full-width mark: the CJK marks (、。「」《》…), the full-width forms, and
// the Chinese quotes, dashes and ellipsis.
bool isFullWidthMark(char32_t c) {
    return (c >= 0x3001 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF65) || c == 0x2014 || c == 0x2018 || c == 0x2019 ||
           c == 0x201C || c == 0x201D || c == 0x2026;
}

bool isChineseSide(char32_t c) { return isChinese(c) || isFullWidthMark(c); }

char32_t fullWidthOf(char32_t c) {
    switch (c) {
    case U',': return 0xFF0C;  // ，
    case U'.': return 0x3002;  // 。
    case U'?': return 0xFF1F;  // ？
    case U'!': return 0xFF01;  // ！
    case U':': return 0xFF1A;  // ：
    case U';': return 0xFF1B;  // ；
    case U'(': return 0xFF08;  // （
    case U')': return 0xFF09;  // ）
    default: return 0;
    }
}

constexpr char32_t kEllipsis = 0x2026;
constexpr char32_t kFullStop = 0x3002;

// Straight quotes by turns: “ ” and ‘ ’.
void curlQuotes(Text& p) {
    bool doubleOpen = false, singleOpen = false;
    for (char32_t& c : p) {
        if (c == U'"') {
            c = doubleOpen ? 0x201D : 0x201C;
            doubleOpen = !doubleOpen;
        } else if (c == U'\'') {
            c = singleOpen ? 0x2019 : 0x2018;
            singleOpen = !singleOpen;
        }
    }
}

// Three or more of `mark` in a row become one ……
Text ellipses(const Text& p, char32_t mark) {
    Text out;
    out.reserve(p.size());
    for (std::size_t i = 0; i < p.size();) {
        std::size_t j = i;
        while (j < p.size() && p[j] == mark) ++j;
        if (j - i >= 3) {
            out += kEllipsis;
            out += kEllipsis;
            i = j;
        } else if (j > i) {
            out.append(p, i, j - i);
            i = j;
        } else {
            out += p[i++];
        }
    }
    return out;
}

// The half-width marks of each run whose nearest other character, before or
// after it, is on the Chinese side.
Text widenMarks(const Text& p) {
    Text out;
    out.reserve(p.size());
    for (std::size_t i = 0; i < p.size();) {
        if (!fullWidthOf(p[i])) {
            out += p[i++];
            continue;
        }
        // The run: marks, with blanks between them.
        std::size_t end = i;
        std::size_t lastMark = i;
        while (end < p.size() && (fullWidthOf(p[end]) || isBlank(p[end]))) {
            if (fullWidthOf(p[end])) lastMark = end;
            ++end;
        }
        end = lastMark + 1;
        std::size_t before = i;
        while (before > 0 && isBlank(p[before - 1])) --before;
        std::size_t after = end;
        while (after < p.size() && isBlank(p[after])) ++after;
        const bool chinese =
            (before > 0 && isChineseSide(p[before - 1])) || (after < p.size() && isChineseSide(p[after]));
        Text run = p.substr(i, end - i);
        if (chinese) {
            run = ellipses(run, U'.');
            for (char32_t& c : run)
                if (const char32_t wide = fullWidthOf(c)) c = wide;
        }
        out += run;
        i = end;
    }
    return out;
}

bool isHeaderLine(const Text& line) { return !line.empty() && line.front() == U'#'; }

// The original's lines, each break CR LF, CR or LF.
std::vector<Text> linesOf(const Text& text) {
    std::vector<Text> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// A line as a paragraph, or nothing for an empty one.
bool paragraphOf(const Text& line, Text& paragraph) {
    if (isHeaderLine(line)) {
        paragraph = line;
        return true;
    }
    std::size_t begin = 0, end = line.size();
    while (begin < end && isBlank(line[begin])) ++begin;
    while (end > begin && isBlank(line[end - 1])) --end;
    if (begin == end) return false;
    Text p = line.substr(begin, end - begin);
    curlQuotes(p);
    p = ellipses(widenMarks(p), kFullStop);
    paragraph = U"\u3000\u3000" + p;
    return true;
}

}  // namespace

std::u16string typeset(std::u16string_view text, const Options& options) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    bool first = true;
    Text paragraph;
    for (const Text& line : linesOf(decode(text))) {
        if (!paragraphOf(line, paragraph)) continue;
        if (!first) {
            out += u'\n';
            if (options.blankLines > 0) out += u'\n';
        }
        first = false;
        encode(paragraph, out);
    }
    return out;
}

int paragraphOfLine(std::u16string_view text, int lineOfOriginal) {
    int paragraphs = 0;
    int line = 0;
    Text paragraph;
    for (const Text& original : linesOf(decode(text))) {
        const bool kept = paragraphOf(original, paragraph);
        if (line == lineOfOriginal) return kept ? paragraphs : (paragraphs > 0 ? paragraphs - 1 : 0);
        if (kept) ++paragraphs;
        ++line;
    }
    return paragraphs > 0 ? paragraphs - 1 : 0;
}

}  // namespace penvox::typesetting
