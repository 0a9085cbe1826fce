#include "app/companions/translation.h"

#include "app/base/links.h"
#include "app/base/preferences.h"
#include "app/companions/translation_window.h"
#include "app/editor/caret_insertions.h"
#include "app/forms/open_windows.h"

#include <QAction>

namespace penvox {

Translation::Translation(FormContext context, Network& network, CaretInsertions& insertions)
    : context_(context), network_(network), insertions_(insertions) {
    connect(context_.form.menu(MenuItem::Translate), &QAction::triggered, this, [this] { open(); });
}

TranslationWindow* Translation::open() {
    QWidget* parent = context_.form.window;
    if (auto* existing =
            qobject_cast<TranslationWindow*>(activateOpenWindow(parent, QStringLiteral("Penvox划词翻译 v1.3"))))
        return existing;
    // The service as the settings say at each request: a change on the
    // settings panel holds from the next translation on.
    const Preferences& preferences = context_.state.preferences;
    auto* window = new TranslationWindow(
        insertions_.tools(), network_,
        [&preferences] {
            TranslationService service;
            service.kind = preferences.translationService() == Preferences::LibreTranslateServer
                               ? TranslationService::LibreTranslate
                               : TranslationService::Designed;
            service.host = QString::fromLatin1(links::kTranslationHost);
            service.address = preferences.translationServer();
            service.apiKey = preferences.translationApiKey();
            return service;
        },
        parent);
    present(window);
    return window;
}

}  // namespace penvox
