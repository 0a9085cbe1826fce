#include "app/forms/colours.h"

#include <QMenu>
#include <QPalette>
#include <QWidget>

namespace penvox {

void paintBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    // Text drawn straight on the background (the frame's labels) stays readable.
    const bool dark = colour.lightness() < 128;
    palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void paintMenu(QMenu* menu, const QColor& colour) {
    const bool dark = colour.lightness() < 128;
    const QColor text = dark ? Qt::white : Qt::black;
    const QColor dimmed = dark ? QColor(0x90, 0x90, 0x90) : QColor(0x78, 0x78, 0x78);
    const QColor edge = dark ? QColor(0x80, 0x80, 0x80) : QColor(0x90, 0x90, 0x90);
    // The arrow of a submenu and the check box of an item are drawn from the
    // palette: every role a menu is drawn with follows the theme together.
    QPalette palette = menu->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor ink = group == QPalette::Disabled ? dimmed : text;
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(group, role, colour);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, ink);
    }
    menu->setPalette(palette);
    // The edge and the separators stand out from any background.
    menu->setStyleSheet(QStringLiteral("QMenu { background-color: %1; color: %2; border: 1px solid %3; }"
                                       " QMenu::item:selected:enabled { background-color: palette(highlight);"
                                       " color: palette(highlighted-text); }"
                                       " QMenu::item:disabled { color: %4; }"
                                       " QMenu::separator { height: 1px; background: %3; margin: 3px 6px; }")
                            .arg(colour.name(), text.name(), edge.name(), dimmed.name()));
    // A submenu is a window of its own and takes nothing from its parent.
    for (QMenu* submenu : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) paintMenu(submenu, colour);
}

}  // namespace penvox
