#pragma once
// The layout of the frame and the working area for the window's size, the
// statistics window's docking, transparency and always-on-top.
#include "app/base/activity_log.h"
#include "app/base/form_context.h"

#include <QObject>

namespace penvox {

class CustomBackground;

class Layout : public QObject {
    Q_OBJECT
public:
    Layout(FormContext context, CustomBackground& background, ActivityLog& activities);

    // The layout, run after every change of size, status bar, transparency or settings.
    void run();
    // The statistics window against the main window's right edge, bottom-aligned.
    void dockStatsWindow();
    // Shows or hides the statistics window. It comes up beside the main window
    // only once that is up: until then it waits, never alone on the screen.
    void showStatsWindow(bool shown);
    // Main window and statistics window always on top together.
    void setBothOnTop(bool onTop);
    // The transparency check box `透明化选择` was clicked.
    void transparencySwitch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormContext context_;
    CustomBackground& background_;
    ActivityLog& activities_;
    bool statsWanted_ = false;
    // The statistics window was just shown: the window system frames it a
    // moment later, and its docked place follows the real frame.
    bool statsFraming_ = false;
};

}  // namespace penvox
