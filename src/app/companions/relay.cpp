#include "app/companions/relay.h"

#include "app/companions/relay_window.h"
#include "app/editor/caret_insertions.h"
#include "app/forms/open_windows.h"
#include "app/forms/texts.h"
#include "app/settings/run_places.h"
#include "app/shell/settings_panel.h"

#include "core/writing/relay_place.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QCheckBox>

namespace penvox {

Relay::Relay(FeatureContext context, CaretInsertions& insertions) : context_(context), insertions_(insertions) {
    connect(context_.form.menu(MenuItem::Relay), &QAction::triggered, this, [this] { open(); });
}

// Only what stands in a relay folder that is the user's own counts.
bool Relay::relayFilePresent() const {
    return relay::look(localPath(RunPlaces::relayFile())).state == relay::Look::State::Something;
}

RelayWindow* Relay::open() {
    QWidget* parent = context_.form.window;
    if (auto* existing = qobject_cast<RelayWindow*>(activateOpenWindow(parent, QStringLiteral("P穿越 v2.0"))))
        return existing;
    if (context_.form.panel->relayDisabled->isChecked()) {
        context_.platform.messageBox(parent, texts::kProgramTitle,
                                     QStringLiteral("P穿越服务被关闭，请在设置中打开才能使用"));
        return nullptr;
    }
    auto* window = new RelayWindow(insertions_.tools(), parent);
    present(window);
    return window;
}

}  // namespace penvox
