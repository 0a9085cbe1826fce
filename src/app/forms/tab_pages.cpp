#include "app/forms/tab_pages.h"

#include <QWidget>

namespace penvox {

void placeBelowTabRow(QWidget* page) {
    for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->move(child->x(), child->y() - kTabRowHeight);
}

}  // namespace penvox
