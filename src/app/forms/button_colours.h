#pragma once
// The colours of a themed button: its normal and focus background, the
// background while the mouse is over it, and its text. Kept on the button, so
// a background set by one routine and a text colour set by another combine.
#include <QColor>

class QPushButton;
class QTabWidget;

namespace penvox {

struct ButtonColours {
    QColor background;  // normal and focus
    QColor hover;       // invalid: as the background
    QColor text;        // invalid: the style's own
};

ButtonColours buttonColours(const QPushButton* button);
void setButtonBackground(QPushButton* button, const QColor& background, const QColor& hover = {});
void setButtonText(QPushButton* button, const QColor& text);

// The tabs of a tab control take a background and a text colour; its pages
// keep their own look, so what stands on them stays readable.
void setTabColours(QTabWidget* tabs, const QColor& background, const QColor& text);
QColor tabBackground(const QTabWidget* tabs);
QColor tabText(const QTabWidget* tabs);

}  // namespace penvox
