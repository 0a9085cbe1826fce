#include "app/editor/page_look.h"

namespace penvox {

PageLook::PageLook(FormContext context) : context_(context) {
    const Preferences& p = context_.state.preferences;
    connect(&p, &Preferences::pageFontChanged, this, &PageLook::applyFont);
    connect(&p, &Preferences::lineHeightChanged, this, &PageLook::applyPage);
    connect(&p, &Preferences::paragraphSpacingChanged, this, &PageLook::applyPage);
    connect(&p, &Preferences::columnWidthChanged, this, &PageLook::applyPage);
    applyFont();
    applyPage();
}

void PageLook::applyFont() {
    const QString family = context_.state.preferences.pageFont();
    QFont font = context_.form.editorBox->font();  // its size is large-font mode's
    font.setFamilies(family.isEmpty() ? WritingEditor::defaultFamilies() : QStringList{family});
    context_.form.editorBox->setFont(font);
}

void PageLook::applyPage() {
    const Preferences& p = context_.state.preferences;
    context_.form.editorBox->setPage(p.lineHeight(), p.paragraphSpacing(), p.columnWidth());
}

}  // namespace penvox
