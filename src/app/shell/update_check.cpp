#include "app/shell/update_check.h"

namespace penvox {

UpdateCheck::UpdateCheck(FeatureContext context) : context_(context) {}

void UpdateCheck::run() { emit started(); }

}  // namespace penvox
