/*
 * Keeps the chosen colours of a button or tab control as dynamic properties on the widget itself,
 * and rebuilds its style sheet from all of them each time one changes. Each setter stores its
 * property and then calls restyle, which reads back every stored colour, so a background set by
 * one call and a text colour set by another end up in the same sheet. An invalid QColor counts as
 * unset: a button with neither colour set gets its sheet cleared, while a tab control just leaves
 * that colour out.
 */
#include "app/forms/button_colours.h"

#include <QPushButton>
#include <QTabWidget>

namespace penvox {

namespace {

// A property never set gives an invalid QVariant, whose value<QColor>() is an invalid colour,
// which the rest of this file reads as "not chosen".
QColor stored(const QObject* object, const char* name) { return object->property(name).value<QColor>(); }

void restyle(QPushButton* button) {
    const ButtonColours c = buttonColours(button);
    // With neither colour chosen the sheet is emptied, and the button goes back to the style's own
    // look; a hover colour alone does not count.
    if (!c.background.isValid() && !c.text.isValid()) {
        button->setStyleSheet({});
        return;
    }
    QString sheet = QStringLiteral("QPushButton { border: 1px solid #7f7f7f; border-radius: 3px; padding: 1px 4px;");
    if (c.background.isValid()) sheet += QStringLiteral(" background-color: %1;").arg(c.background.name());
    if (c.text.isValid()) sheet += QStringLiteral(" color: %1;").arg(c.text.name());
    sheet += QStringLiteral(" }");
    // The focus rule repeats the background so a focused button keeps the chosen colour.
    if (c.background.isValid())
        sheet += QStringLiteral(" QPushButton:focus { background-color: %1; }").arg(c.background.name());
    if (c.hover.isValid()) sheet += QStringLiteral(" QPushButton:hover { background-color: %1; }").arg(c.hover.name());
    sheet += QStringLiteral(" QPushButton:disabled { color: #8a8a8a; }");
    button->setStyleSheet(sheet);
    // Its text is never cut: a button too narrow for it grows to the right.
    const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 12;
    if (button->width() < needed) button->resize(needed, button->height());
}

void restyle(QTabWidget* tabs) {
    const QColor background = tabBackground(tabs), text = tabText(tabs);
    // The chosen tab joins its light page; the others wear the theme.
    QString sheet = QStringLiteral("QTabBar::tab { padding: 4px 14px; border: 1px solid #7f7f7f; border-bottom: none;");
    if (background.isValid()) sheet += QStringLiteral(" background-color: %1;").arg(background.name());
    if (text.isValid()) sheet += QStringLiteral(" color: %1;").arg(text.name());
    sheet += QStringLiteral(" } QTabBar::tab:!selected { margin-top: 2px; }");
    sheet += QStringLiteral(" QTabBar::tab:selected { background-color: #f0f0f0; color: black; }");
    tabs->setStyleSheet(sheet);
}

}  // namespace

ButtonColours buttonColours(const QPushButton* button) {
    return {stored(button, "penvoxBackground"), stored(button, "penvoxHover"), stored(button, "penvoxText")};
}

void setButtonBackground(QPushButton* button, const QColor& background, const QColor& hover) {
    button->setProperty("penvoxBackground", background);
    button->setProperty("penvoxHover", hover);
    restyle(button);
}

void setButtonText(QPushButton* button, const QColor& text) {
    button->setProperty("penvoxText", text);
    restyle(button);
}

void setTabColours(QTabWidget* tabs, const QColor& background, const QColor& text) {
    // Invalid colours are not stored, so a call can change one colour and keep the other as it
    // was; this can never clear a colour once set.
    if (background.isValid()) tabs->setProperty("penvoxBackground", background);
    if (text.isValid()) tabs->setProperty("penvoxText", text);
    restyle(tabs);
}

QColor tabBackground(const QTabWidget* tabs) { return stored(tabs, "penvoxBackground"); }
QColor tabText(const QTabWidget* tabs) { return stored(tabs, "penvoxText"); }

}  // namespace penvox
