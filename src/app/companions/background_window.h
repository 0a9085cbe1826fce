#pragma once
// The window "个性化 v1.2": a picture file for the background, or the
// solid colour; OK stores `编辑框背景`.
#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace penvox {

struct AppState;
class Dialogs;

class BackgroundWindow : public QWidget {
    Q_OBJECT
public:
    BackgroundWindow(AppState& state, Dialogs& dialogs, QWidget* parent);

    static inline const QString kTitle = QStringLiteral("个性化 v1.2");

    void browse();
    void confirm();

signals:
    // OK stored the choice (the window is closing).
    void chosen();

private:
    AppState& state_;
    Dialogs& dialogs_;
    QLineEdit* path_;
    QCheckBox* solid_;
};

}  // namespace penvox
