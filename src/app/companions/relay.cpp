#include "app/companions/relay.h"

#include "app/base/run_places.h"
#include "app/companions/relay_window.h"
#include "app/editor/caret_insertions.h"
#include "app/forms/open_windows.h"
#include "app/forms/texts.h"

#include "platform/qt_text.h"

#include <QAction>
#include <QCheckBox>

namespace penvox {

Relay::Relay(FormContext context, Dialogs& dialogs, CaretInsertions& insertions)
    : context_(context), dialogs_(dialogs), insertions_(insertions) {
    connect(context_.form.menu(MenuItem::Relay), &QAction::triggered, this, [this] { open(); });
}

bool Relay::relayFileWaiting() {
    const relay::Look seen = relay::look(localPath(RunPlaces::relayFile()));
    if (seen.state != relay::Look::State::Something) {
        givenUp_.reset();  // gone: what comes next is news again
        return false;
    }
    if (givenUp_ == seen.identity) return false;
    givenUp_.reset();
    return true;
}

void Relay::couldNotTakeAway(const QString& reason) {
    const relay::Look seen = relay::look(localPath(RunPlaces::relayFile()));
    if (seen.state != relay::Look::State::Something || givenUp_ == seen.identity) return;
    givenUp_ = seen.identity;
    // Said once the window is gone, not from inside its closing.
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                                reason + QStringLiteral("。\n在它被移走之前，P穿越窗口不会再自动打开。"));
        },
        Qt::QueuedConnection);
}

RelayWindow* Relay::open() {
    QWidget* parent = context_.form.window;
    if (auto* existing = qobject_cast<RelayWindow*>(activateOpenWindow(parent, QStringLiteral("P穿越 v2.0"))))
        return existing;
    if (context_.state.preferences.relayDisabled()) {
        dialogs_.messageBox(parent, texts::kProgramTitle, QStringLiteral("P穿越服务被关闭，请在设置中打开才能使用"));
        return nullptr;
    }
    auto* window = new RelayWindow(insertions_.tools(), parent);
    connect(window, &RelayWindow::couldNotTakeAway, this, &Relay::couldNotTakeAway);
    present(window);
    return window;
}

}  // namespace penvox
