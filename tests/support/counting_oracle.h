#pragma once
// The counting oracle: the statistics' figures computed the slow way, by the
// definition (core/text/text_stats.h) read literally, with the four patterns
// run by the matcher over the program's GBK text with CR LF breaks. The tests
// and the benchmarks hold the one-pass count (stats::count) against it; the
// programs link neither. The names stay in the statistics' namespace beside
// the figures they check.
#include "core/text/text_stats.h"

#include <string_view>

namespace penvox::stats {

// The figures of the program's GBK text with CR LF breaks. Bytes that are not
// valid GBK are taken as the editor shows them, each as U+FFFD.
Counts countByMatcher(std::string_view gbkText);
// The milestone count of the same text.
long long milestoneCountOf(std::string_view gbkText);

// The number of LF characters, plus one when the text is not empty and its
// last character is not LF.
long long paragraphCount(std::string_view gbkText);

}  // namespace penvox::stats
