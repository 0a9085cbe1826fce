#include "app/editor/large_font.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace penvox {

LargeFont::LargeFont(FormContext context, ActivityLog& activities) : context_(context), activities_(activities) {
    connect(context_.form.menu(MenuItem::LargeFont), &QAction::triggered, this, &LargeFont::menuSwitch);
}

void LargeFont::show(bool large) {
    context_.state.preferences.setLargeFont(large);
    context_.form.menu(MenuItem::LargeFont)->setChecked(large);
    QFont font = context_.form.editorBox->font();
    font.setPixelSize(large ? kLargeSize : kNormalSize);
    context_.form.editorBox->setFont(font);
}

void LargeFont::keyboardSwitch() {
    const bool on = !context_.state.preferences.largeFont();
    if (on) activities_.record(points::Activity::LargeFontTried);
    show(on);
}

void LargeFont::menuSwitch() {
    const bool on = !context_.state.preferences.largeFont();
    if (!on) activities_.record(points::Activity::LargeFontTried);
    show(on);
}

void LargeFont::applyFromPanel() {
    const bool on = context_.state.preferences.largeFont();
    if (on) activities_.record(points::Activity::LargeFontTried);
    show(on);
}

}  // namespace penvox
