#pragma once
// The schedule entry window "添加一个日程": builds one dated, timed schedule
// line, splices it in at the editor's caret, records the day in the settings
// and closes. A new window on each opening, destroyed when it closes.
#include "app/base/editor_tools.h"
#include "app/forms/open_windows.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace penvox {

class ScheduleWindow : public QWidget {
    Q_OBJECT
public:
    // A child window of `parent`, deleted when closed; not shown yet.
    ScheduleWindow(EditorTools tools, QWidget* parent);

    // The open request. An open schedule window is activated. Otherwise, when
    // no writing is going on, it says so and opens nothing (nullptr); else a
    // new window opens, noting when the text is not a schedule.
    static ScheduleWindow* open(EditorTools tools, QWidget* parent);

    // "添加日程".
    void addEntry();

private:
    EditorTools tools_;
    QDateEdit* dateBox_ = nullptr;
    QLineEdit* hourBox_ = nullptr;
    QLineEdit* minuteBox_ = nullptr;
    QLineEdit* contentBox_ = nullptr;
    QCheckBox* lineBreak_ = nullptr;
    QLabel* note_ = nullptr;
};

}  // namespace penvox
