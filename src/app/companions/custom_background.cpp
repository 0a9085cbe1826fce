#include "app/companions/custom_background.h"

namespace penvox {

CustomBackground::CustomBackground(FeatureContext context) : context_(context) {}

bool CustomBackground::apply() { return pictureMode_; }

void CustomBackground::repaint() { emit repainted(); }

}  // namespace penvox
