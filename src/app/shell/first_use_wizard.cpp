#include "app/shell/first_use_wizard.h"

namespace penvox {

FirstUseWizard::FirstUseWizard(FeatureContext context) : context_(context) {}

void FirstUseWizard::run() { emit started(); }

}  // namespace penvox
