#pragma once
// Whether a window shows every text of its labels, buttons, check boxes and
// group boxes whole, each control inside the box that holds it, with no two
// neighbours lying over each other.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QWidget>

#include <vector>

namespace penvox::testing {

namespace text_room {

// The text as drawn: a line break is CR LF in the design's texts, and the
// CR draws nothing.
inline QString drawn(QString text) { return text.remove(QLatin1Char('\r')); }

// Whether `text` laid out in `room` with these flags fits it.
inline bool fits(const QFontMetrics& metrics, const QRect& room, int flags, const QString& text, QRect* needed) {
    *needed = metrics.boundingRect(room, flags, drawn(text));
    return needed->width() <= room.width() && needed->height() <= room.height();
}

inline QString describe(const QWidget* w) {
    return QStringLiteral("%1 (%2) at %3,%4 %5x%6")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height());
}

// The room a button's text is drawn in, as its style lays it out.
inline QRect buttonTextRoom(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (qobject_cast<const QPushButton*>(button))
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (qobject_cast<const QRadioButton*>(button))
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
}

// What is wrong with the text of one control, or nothing.
inline QString textFault(const QWidget* w) {
    QRect needed;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull()) return {};
        int flags = static_cast<int>(label->alignment());
        if (label->wordWrap()) flags |= Qt::TextWordWrap;
        if (label->buddy()) flags |= Qt::TextShowMnemonic;
        const QRect room =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        if (!fits(label->fontMetrics(), room, flags, label->text(), &needed))
            return QStringLiteral("its text needs %1x%2 and has %3x%4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        const QRect room = buttonTextRoom(button);
        // A check box of several lines wraps its text at its width.
        const int wrap = button->hasHeightForWidth() ? Qt::TextWordWrap : 0;
        if (!fits(button->fontMetrics(), room, Qt::AlignCenter | Qt::TextShowMnemonic | wrap, button->text(), &needed))
            return QStringLiteral("its text needs %1x%2 and has %3x%4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        const int width = group->fontMetrics().horizontalAdvance(drawn(group->title()));
        if (width > group->width() - 8)
            return QStringLiteral("its title needs %1 and has %2").arg(width).arg(group->width() - 8);
    }
    return {};
}

// The boxes whose controls are checked: the window, its group boxes and the
// plain widgets that hold controls (the pages of a tab control), leaving out
// the inner parts of Qt's own composite widgets.
inline bool holdsControls(const QWidget* w) {
    if (w->objectName().startsWith(QLatin1String("qt_"))) return false;
    return qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QWidget::staticMetaObject;
}

inline void collect(QWidget* box, QWidget* window, QStringList& faults) {
    std::vector<QWidget*> shown;
    for (QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisibleTo(window)) shown.push_back(child);
    for (QWidget* child : shown) {
        const QString fault = textFault(child);
        if (!fault.isEmpty()) faults << describe(child) + QStringLiteral(": ") + fault;
        // A frame may reach a pixel beyond its box (the settings panel's tab
        // control does by design); a text may not.
        const bool holdsText = qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child);
        const QRect room = holdsText ? box->rect() : box->rect().adjusted(-1, -1, 1, 1);
        if (!room.contains(child->geometry()))
            faults << describe(child) + QStringLiteral(": lies outside %1 (%2x%3)")
                                            .arg(box->objectName())
                                            .arg(box->width())
                                            .arg(box->height());
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << describe(shown[i]) + QStringLiteral(" overlaps ") + describe(shown[j]);
    for (QWidget* child : shown) {
        if (holdsControls(child)) collect(child, window, faults);
        // A tab control: the page it shows.
        if (auto* tabs = qobject_cast<QTabWidget*>(child); tabs && tabs->currentWidget())
            collect(tabs->currentWidget(), window, faults);
    }
}

}  // namespace text_room

// Every visible control of `window` (which need not be a window: a panel
// inside one will do) shows its whole text inside the box that holds it and
// overlaps no neighbour.
inline ::testing::AssertionResult showsEveryTextWhole(QWidget* window) {
    QStringList faults;
    text_room::collect(window, window, faults);
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << window->objectName().toStdString() << ":\n  "
                                         << faults.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace penvox::testing
