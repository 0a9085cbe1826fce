#pragma once
// Asking the user: message boxes, the file and colour dialogs, and whether
// one of the program's modal windows is open.
#include "platform/platform_types.h"

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace penvox {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with the given buttons; returns the button pressed.
    // Closing the box counts as Cancel (or No, or Ok when that is the only button).
    virtual Answer messageBox(QWidget* parent, const QString& title, const QString& text, Buttons buttons = Buttons::Ok,
                              BoxIcon icon = BoxIcon::None) = 0;
    // File dialogs: the chosen path, or an empty text when cancelled. A save
    // dialog adds to a name typed without an extension the extension of the
    // filter chosen at that moment (the first filter's without a choice).
    virtual QString openFileName(QWidget* parent, const FileDialog& dialog) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialog& dialog) = 0;
    // The colour dialog, opened on `initial`: the chosen colour, or nothing
    // when cancelled.
    virtual std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) = 0;
    // Whether a modal window of the program (a message box, a file dialog, a
    // window opened modal) is open: global keys and drops wait until it closes.
    virtual bool modalOpen() = 0;
};

}  // namespace penvox
