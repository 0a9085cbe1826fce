#pragma once
// The custom background picture "个性背景": the window that chooses it
// (gated at 500 points), the stored setting applied at start-up and after
// its OK, the picture painted behind the main window, and the see-through
// editor: the part of the picture under the editor becomes the editor's
// base brush, rebuilt whenever the editor's size or place may have changed
// (each layout, writing start and settings OK).
#include "app/base/form_context.h"
#include "platform/dialogs.h"

#include <QObject>
#include <QPixmap>

class QRect;

namespace penvox {

class BackgroundWindow;

class CustomBackground : public QObject {
    Q_OBJECT
public:
    CustomBackground(FormContext context, Dialogs& dialogs);

    // The open command: refused below the points the gate asks.
    BackgroundWindow* open();
    // Applies the stored setting: its picture behind the window and the
    // picture mode on, or the mode off. True when the picture mode is on.
    bool apply();
    // Makes the editor see-through again (in picture mode only).
    void repaint();
    // Whether the picture mode is on.
    bool active() const { return pictureMode_; }
    // The main window's own background: the picture at its natural size
    // from the top-left corner.
    void paintWindow(QWidget* window, const QRect& area) const;
    const QPixmap& picture() const { return picture_; }

signals:
    // The editor's brush was built again.
    void repainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void solidAgain();
    void buildBrush();

    FormContext context_;
    Dialogs& dialogs_;
    bool pictureMode_ = false;
    QPixmap picture_;
    bool hooked_ = false;
};

}  // namespace penvox
