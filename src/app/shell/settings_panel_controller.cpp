#include "app/shell/settings_panel_controller.h"

#include "app/forms/frame_label.h"
#include "app/shell/settings_panel.h"

#include <QPushButton>

namespace penvox {

SettingsPanelController::SettingsPanelController(FeatureContext context) : context_(context) {
    SettingsPanel* panel = context_.form.panel;
    connect(panel->okButton, &QPushButton::clicked, this, [this] { okAction(); });
    connect(panel->cancelLabel, &FrameLabel::leftPressed, panel, &QWidget::hide);
}

void SettingsPanelController::okAction() { emit okActionDone(); }

}  // namespace penvox
