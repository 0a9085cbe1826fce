#include "app/forms/tab_pages.h"

#include <QWidget>

#include <algorithm>

namespace penvox {

void placeBelowTabRow(QWidget* page) {
    // A control the design puts within the row's last pixels starts at the
    // page's top instead of being cut by it.
    for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->move(child->x(), std::max(0, child->y() - kTabRowHeight));
}

}  // namespace penvox
