#pragma once
// Large-font mode: the editor's text at 25 pixels instead of 16. The check box
// `大字体` holds the mode; F2, the menu item "大字号模式（F2）" and the OK action
// switch it, and record the beginner task 新手2 each at its own moment.
#include "app/base/activity_log.h"
#include "app/base/form_context.h"

#include <QObject>

namespace penvox {

class LargeFont : public QObject {
    Q_OBJECT
public:
    LargeFont(FormContext context, ActivityLog& activities);

    static constexpr int kNormalSize = 16;
    static constexpr int kLargeSize = 25;

    // F2: records the task when switching on.
    void keyboardSwitch();
    // The menu item: records the task when switching off.
    void menuSwitch();
    // The OK action: the check box as it stands (on records the task).
    void applyFromPanel();

private:
    void show(bool large);
    FormContext context_;
    ActivityLog& activities_;
};

}  // namespace penvox
