#include "app/editor/large_font.h"

namespace penvox {

LargeFont::LargeFont(FeatureContext context) : context_(context) {}

void LargeFont::toggle() {}

}  // namespace penvox
