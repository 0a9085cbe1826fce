#include "core/writing/page_layout.h"

#include <algorithm>
#include <cmath>

namespace penvox::page {

int storedChoice(long long stored, std::span<const int> choices, int fallback) {
    for (const int choice : choices)
        if (choice == stored) return choice;
    return fallback;
}

double lineStep(double naturalHeight, double fontSize, int lineHeightTenths) {
    return std::max(naturalHeight, fontSize * lineHeightTenths / 10.0);
}

int columnMargin(int viewWidth, int columnChars, double charWidth, int documentMargin) {
    if (columnChars <= 0 || charWidth <= 0) return 0;
    const double column = columnChars * charWidth + 2.0 * documentMargin;
    if (column >= viewWidth) return 0;
    return static_cast<int>(std::floor((viewWidth - column) / 2.0));
}

}  // namespace penvox::page
