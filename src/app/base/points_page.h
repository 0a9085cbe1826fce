#pragma once
// The settings panel's points page as the points ledger fills it: the total,
// the title, the task list and its refresh button. The panel makes them; the
// ledger sees only these.
class QLabel;
class QPushButton;
class QTreeWidget;

namespace penvox {

struct PointsPageView {
    QLabel* pointsLabel = nullptr;        // 积分显示
    QLabel* titleLabel = nullptr;         // 称号显示
    QTreeWidget* taskList = nullptr;      // 超级列表框1
    QPushButton* refreshTasks = nullptr;  // 刷新任务按钮
};

}  // namespace penvox
