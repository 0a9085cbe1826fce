#pragma once
// The settings panel at work: the open command, the OK action that applies
// every setting to the window and saves it, the cancel label, and the small
// handlers of its boxes.
#include "app/base/form_context.h"
#include "platform/dialogs.h"

#include <QObject>

namespace penvox {

class CustomBackground;
class LargeFont;
class Layout;
class PointsLedger;
class Themes;
class Tips;

class SettingsPanelController : public QObject {
    Q_OBJECT
public:
    SettingsPanelController(FormContext context, Dialogs& dialogs, Layout& layout, Themes& themes, Tips& tips,
                            LargeFont& largeFont, PointsLedger& points, CustomBackground& background);

    // "设置（F8）": shows the panel on page 0 (refreshing the tasks), or hides it.
    void openCommand();
    // The OK action, all its steps in order.
    void okAction();
    // "字数统计" in the menu: the menu item and `显示统计` follow each other.
    void statisticsMenu();

signals:
    void okActionDone();

private:
    FormContext context_;
    Dialogs& dialogs_;
    Layout& layout_;
    Themes& themes_;
    Tips& tips_;
    LargeFont& largeFont_;
    PointsLedger& points_;
    CustomBackground& background_;
};

}  // namespace penvox
