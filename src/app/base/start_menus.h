#pragma once
// The window's three menus, never shown as a bar: the start menu "开始", the
// voice menu "语音服务" and the start-writing menu "开始书写", popped up by
// the start button, the title prompt, the writing picture and the tray icon.
// Every item's object name is its text, so tests find it by name; the program
// reaches it by its id.
#include "app/base/menu_ids.h"

#include <QMenu>
#include <array>
#include <cstddef>

namespace penvox {

struct StartMenus {
    explicit StartMenus(QWidget* parent);

    QMenu* start;    // "开始"
    QMenu* voice;    // "语音服务"
    QMenu* writing;  // "开始书写"

    // Sub-menus of the start menu.
    QMenu* newMenu;     // "新建"
    QMenu* editMenu;    // "编辑"
    QMenu* insertMenu;  // "插入"
    QMenu* toolsMenu;   // "扩展工具"

    QAction* item(MenuItem id) const { return items_[static_cast<std::size_t>(id)]; }

private:
    std::array<QAction*, static_cast<std::size_t>(MenuItem::Count)> items_{};
};

}  // namespace penvox
