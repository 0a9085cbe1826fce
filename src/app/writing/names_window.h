#pragma once
// The window "随机取名v2.1": made-up names for characters and places, each
// copied to the clipboard by its "就是TA了！".
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace penvox {

struct AppState;
class Clock;
class Desktop;
class Dialogs;

class NamesWindow : public QWidget {
    Q_OBJECT
public:
    NamesWindow(AppState& state, Dialogs& dialogs, Desktop& desktop, Clock& clock, QWidget* parent);

    static inline const QString kTitle = QStringLiteral("随机取名v2.1");

    void makePersonName();
    void makePlaceName();

private:
    bool allowed();
    void copy(QLineEdit* box);

    AppState& state_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    Clock& clock_;
    QLineEdit* person_;
    QLineEdit* place_;
    QComboBox* suffixes_;
};

}  // namespace penvox
