#pragma once
// The common-phrases window "设置常用语 一键输入，如此轻松": ten slots, one per
// Ctrl+1 ... Ctrl+0, each a phrase kept in the settings section 快捷设置.
// Nothing is written until "保存" is clicked. Opened modeless; a second
// request brings the open one to the front.
#include "app/base/app_state.h"
#include "platform/dialogs.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace penvox {

class PhrasesWindow : public QWidget {
    Q_OBJECT
public:
    PhrasesWindow(AppState& state, Dialogs& dialogs, QWidget* parent);

    static PhrasesWindow* open(AppState& state, Dialogs& dialogs, QWidget* parent);

    // Shows the stored phrase of the chosen slot.
    void showSlot(int slot);
    void save();

private:
    AppState& state_;
    Dialogs& dialogs_;
    QComboBox* slots_;
    QLineEdit* phraseBox_;
};

}  // namespace penvox
