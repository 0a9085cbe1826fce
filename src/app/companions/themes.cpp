#include "app/companions/themes.h"

namespace penvox {

Themes::Themes(FeatureContext context) : context_(context) {}

void Themes::applyBackgroundColour() {}

}  // namespace penvox
