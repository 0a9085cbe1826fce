#include "core/writing/page_layout.h"

#include <gtest/gtest.h>

namespace penvox::page {
namespace {

TEST(PageLayout, AStoredChoiceIsKeptOnlyWhenItIsOneOfTheChoices) {
    const struct {
        long long stored;
        int want;
    } cases[] = {
        {15, 15},
        {25, 25},
        {0, kDefaultLineHeight},  // a missing key reads as 0
        {16, kDefaultLineHeight},
        {-15, kDefaultLineHeight},
        {150000000000LL, kDefaultLineHeight},
    };
    for (const auto& c : cases) EXPECT_EQ(storedChoice(c.stored, kLineHeights, kDefaultLineHeight), c.want) << c.stored;
    // Where 0 is a choice (the whole editor, no paragraph space) it is kept.
    EXPECT_EQ(storedChoice(0, kColumnWidths, 40), 0);
    EXPECT_EQ(storedChoice(45, kColumnWidths, kDefaultColumnWidth), kDefaultColumnWidth);
}

TEST(PageLayout, LinesStepByTheLineHeightButNeverOverlap) {
    EXPECT_DOUBLE_EQ(lineStep(20, 16, 15), 24);  // 1.5 times 16 pixels
    EXPECT_DOUBLE_EQ(lineStep(20, 16, 20), 32);
    EXPECT_DOUBLE_EQ(lineStep(23, 16, 12), 23);  // the face's own line is taller than 1.2 em
    EXPECT_DOUBLE_EQ(lineStep(36, 25, 15), 37.5);
}

TEST(PageLayout, ANarrowColumnStandsInTheMiddle) {
    const struct {
        int view, chars;
        double charWidth;
        int margin, want;
    } cases[] = {
        {990, 0, 16, 14, 0},     // the whole editor
        {990, 40, 16, 14, 161},  // (990 - 640 - 28) / 2
        {990, 40, 25, 14, 0},    // 1028 pixels do not fit: the whole editor
        {668, 40, 16, 14, 0},    // exactly as wide: no margin
        {671, 40, 16, 14, 1},    // an odd pixel left over goes unused
        {990, 30, 0, 14, 0},     // no font measured yet
    };
    for (const auto& c : cases)
        EXPECT_EQ(columnMargin(c.view, c.chars, c.charWidth, c.margin), c.want)
            << c.view << " " << c.chars << " " << c.charWidth;
}

}  // namespace
}  // namespace penvox::page
