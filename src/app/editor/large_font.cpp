#include "app/editor/large_font.h"

#include "app/base/settings_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace penvox {

LargeFont::LargeFont(FeatureContext context, ActivityLog& activities) : context_(context), activities_(activities) {
    connect(context_.form.menu(MenuItem::LargeFont), &QAction::triggered, this, &LargeFont::menuSwitch);
}

void LargeFont::show(bool large) {
    context_.form.panel->largeFont->setChecked(large);
    context_.form.menu(MenuItem::LargeFont)->setChecked(large);
    QFont font = context_.form.editorBox->font();
    font.setPixelSize(large ? kLargeSize : kNormalSize);
    context_.form.editorBox->setFont(font);
}

void LargeFont::keyboardSwitch() {
    const bool on = !context_.form.panel->largeFont->isChecked();
    if (on) activities_.record(points::Activity::LargeFontTried);
    show(on);
}

void LargeFont::menuSwitch() {
    const bool on = !context_.form.panel->largeFont->isChecked();
    if (!on) activities_.record(points::Activity::LargeFontTried);
    show(on);
}

void LargeFont::applyFromPanel() {
    const bool on = context_.form.panel->largeFont->isChecked();
    if (on) activities_.record(points::Activity::LargeFontTried);
    show(on);
}

}  // namespace penvox
