// The find rules on any text: find down, find up, the matches replace all
// takes and replace all itself agree with each other, every match starts
// where a character starts and holds the needle, and nothing but the matches
// changes in a replacement.
//
// Input layout: one byte of options (bit 0: match case), then the needle, a
// zero byte, the replacement, a zero byte, and the text (any bytes).
#include "core/text/text_search.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace search = penvox::search;
using penvox::fuzz::escaped;

// Where characters start: a GB18030 four-byte sequence (81-FE, 30-39, 81-FE,
// 30-39) is one character, any other byte 81-FE takes the byte after it as
// its second half, and every other byte stands alone.
std::vector<bool> characterStarts(std::string_view text) {
    const auto at = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto lead = [](unsigned b) { return b >= 0x81 && b <= 0xFE; };
    const auto digit = [](unsigned b) { return b >= 0x30 && b <= 0x39; };
    std::vector<bool> starts(text.size() + 1, false);
    std::size_t i = 0;
    while (i < text.size()) {
        starts[i] = true;
        std::size_t width = 1;
        if (lead(at(i)) && i + 1 < text.size()) {
            width = (i + 3 < text.size() && digit(at(i + 1)) && lead(at(i + 2)) && digit(at(i + 3))) ? 4 : 2;
        }
        i += width;
    }
    starts[text.size()] = true;
    return starts;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The needle's bytes are at `at` (ASCII letters of either case without match case).
bool holdsNeedle(std::string_view text, std::size_t at, std::string_view needle, bool matchCase) {
    if (at > text.size() || needle.size() > text.size() - at) return false;
    for (std::size_t i = 0; i < needle.size(); ++i) {
        const char a = text[at + i];
        const char b = needle[i];
        if (a != b && (matchCase || lower(a) != lower(b))) return false;
    }
    return true;
}

std::string show(std::optional<std::size_t> at) { return at ? std::to_string(*at) : std::string("none"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool matchCase = (input.front() & 1) != 0;
    input.remove_prefix(1);
    const std::size_t z1 = input.find('\0');
    if (z1 == std::string_view::npos) return 0;
    const std::size_t z2 = input.find('\0', z1 + 1);
    if (z2 == std::string_view::npos) return 0;
    const std::string_view needle = input.substr(0, z1);
    const std::string_view replacement = input.substr(z1 + 1, z2 - z1 - 1);
    const std::string_view text = input.substr(z2 + 1);
    const std::size_t length = needle.size();
    const std::vector<bool> starts = characterStarts(text);
    const std::string what = "needle " + escaped(needle) + (matchCase ? " (match case)" : "") + " in " + escaped(text);

    const auto down = [&](std::size_t from) { return search::findDown(text, from, needle, matchCase); };
    const auto up = [&](std::size_t before) { return search::findUp(text, before, needle, matchCase); };
    // A match found anywhere: at a character start, holding the needle.
    const auto checkMatch = [&](std::size_t at, const char* how) {
        FUZZ_CHECK(holdsNeedle(text, at, needle, matchCase),
                   std::string(how) + " at " + std::to_string(at) + " does not hold the needle: " + what);
        FUZZ_CHECK(starts[at], std::string(how) + " at " + std::to_string(at) + " starts inside a character: " + what);
    };

    // The matches replace all takes: each from the end of the one before,
    // found by find down.
    const std::vector<std::size_t> matches = search::matchesOf(text, needle, matchCase);
    std::size_t done = 0;
    for (const std::size_t at : matches) {
        checkMatch(at, "matchesOf");
        FUZZ_CHECK(down(done) == at, "find down from " + std::to_string(done) + " gives " + show(down(done)) +
                                         ", matchesOf " + std::to_string(at) + ": " + what);
        done = at + length;
    }
    if (length > 0)
        FUZZ_CHECK(!down(done), "a match after the last of matchesOf: " + what);
    else
        FUZZ_CHECK(matches.empty() && !down(0) && !up(text.size()), "an empty needle matches: " + what);

    // Replace all changes those matches and nothing else.
    std::string expected;
    done = 0;
    for (const std::size_t at : matches) {
        expected.append(text.substr(done, at - done));
        expected.append(replacement);
        done = at + length;
    }
    expected.append(text.substr(done));
    FUZZ_CHECK(search::replaceAll(text, needle, replacement, matchCase) == expected, "replace all: " + what);
    FUZZ_CHECK(search::replaceAll(text, needle, needle, true) == text, "replacing the needle by itself: " + what);

    // Every starting point for find down and end point for find up: all of
    // them in a short text, a sample in a long one (each search is linear).
    std::vector<std::size_t> points;
    constexpr std::size_t kAllBelow = 96;
    if (text.size() <= kAllBelow) {
        for (std::size_t p = 0; p <= text.size() + 1; ++p) points.push_back(p);
    } else {
        for (std::size_t p = 0; p <= text.size() + 1; p += (p < 16 || p + 16 > text.size() ? 1 : text.size() / 24 + 1))
            points.push_back(p);
    }

    std::optional<std::size_t> previous;
    std::size_t previousFrom = 0;
    for (const std::size_t from : points) {
        const std::optional<std::size_t> at = down(from);
        if (from > text.size()) FUZZ_CHECK(!at, "find down from past the end found " + show(at));
        if (at) {
            checkMatch(*at, "find down");
            FUZZ_CHECK(*at >= from, "find down from " + std::to_string(from) + " went back to " + show(at));
            // The match itself is found from its start, and is the last one
            // that ends where it ends.
            FUZZ_CHECK(down(*at) == at, "find down from its own match " + show(at) + ": " + what);
            FUZZ_CHECK(up(*at + length) == at,
                       "find up to the end of " + show(at) + " gives " + show(up(*at + length)) + ": " + what);
            // It is the first at or after `from`.
            if (*at > from) FUZZ_CHECK(down(from + (*at - from) / 2 + 1) == at, "find down is not the first: " + what);
            // Without match case, a match in its exact case is found too, so
            // nothing later is found first.
            const std::optional<std::size_t> exact = search::findDown(text, from, needle, true);
            const std::optional<std::size_t> folded = search::findDown(text, from, needle, false);
            if (exact) FUZZ_CHECK(folded && *folded <= *exact, "ignoring case misses an exact match: " + what);
        }
        // Starting further on never finds an earlier match, and a start at or
        // before the match found before finds that same match.
        if (previous && from <= *previous)
            FUZZ_CHECK(at == previous,
                       "find down from " + std::to_string(from) + " and " + std::to_string(previousFrom) + ": " + what);
        if (!previous && from > previousFrom) FUZZ_CHECK(!at, "find down found a match nothing earlier found: " + what);
        previous = at;
        previousFrom = from;
    }

    std::optional<std::size_t> lastUp;
    for (const std::size_t before : points) {
        const std::optional<std::size_t> at = up(before);
        const std::size_t limit = before < text.size() ? before : text.size();
        if (at) {
            checkMatch(*at, "find up");
            FUZZ_CHECK(*at + length <= limit, "find up to " + std::to_string(before) + " ends past it at " + show(at));
            FUZZ_CHECK(down(*at) == at, "find down from find up's match " + show(at) + ": " + what);
            FUZZ_CHECK(!lastUp || *at >= *lastUp, "find up went back as its end point moved on: " + what);
        } else {
            FUZZ_CHECK(!lastUp, "find up lost a match as its end point moved on: " + what);
        }
        // It is the last match ending by then: the next one ends later.
        const std::optional<std::size_t> next = down(at ? *at + 1 : 0);
        if (length > 0)
            FUZZ_CHECK(!next || *next + length > limit, "find up to " + std::to_string(before) + " gives " + show(at) +
                                                            " but " + show(next) + " ends before: " + what);
        lastUp = at;
    }
    return 0;
}
