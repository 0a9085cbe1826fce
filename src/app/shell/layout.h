#pragma once
// The layout of the frame and the working area for the window's size, the
// statistics window's docking, transparency and always-on-top.
#include "app/shell/feature_context.h"

#include <QObject>

namespace penvox {

class CustomBackground;

class Layout : public QObject {
    Q_OBJECT
public:
    Layout(FeatureContext context, CustomBackground& background);

    // The layout, run after every change of size, status bar, transparency or settings.
    void run();
    // The statistics window against the main window's right edge, bottom-aligned.
    void dockStatsWindow();
    // Main window and statistics window always on top together.
    void setBothOnTop(bool onTop);
    // The transparency check box `透明化选择` was clicked.
    void transparencySwitch();

private:
    FeatureContext context_;
    CustomBackground& background_;
};

}  // namespace penvox
