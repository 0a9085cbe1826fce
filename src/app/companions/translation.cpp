#include "app/companions/translation.h"

#include "app/companions/translation_window.h"
#include "app/editor/caret_insertions.h"
#include "app/forms/open_windows.h"
#include "app/base/links.h"

#include <QAction>

namespace penvox {

Translation::Translation(FeatureContext context, CaretInsertions& insertions)
    : context_(context), insertions_(insertions) {
    connect(context_.form.menu(MenuItem::Translate), &QAction::triggered, this, [this] { open(); });
}

TranslationWindow* Translation::open() {
    QWidget* parent = context_.form.window;
    if (auto* existing =
            qobject_cast<TranslationWindow*>(activateOpenWindow(parent, QStringLiteral("Penvox划词翻译 v1.3"))))
        return existing;
    auto* window = new TranslationWindow(insertions_.tools(), QString::fromLatin1(links::kTranslationHost), parent);
    present(window);
    return window;
}

}  // namespace penvox
