#pragma once
// The player window "录音播放器 v2.0": plays the file handed over by the
// open routine, or one chosen with "打开"; "播放/暂停" and "停止播放".
#include <QWidget>

class QLabel;

namespace penvox {

struct AppState;
class Dialogs;
class Sound;

class PlayerWindow : public QWidget {
    Q_OBJECT
public:
    PlayerWindow(AppState& state, Dialogs& dialogs, Sound& sound, QWidget* parent);

    static inline const QString kTitle = QStringLiteral("录音播放器 v2.0");
    static inline const QString kNothingOpen = QStringLiteral("wav文件未打开");

    // The name shown for a file: its name cut before the first ".".
    static QString shownName(const QString& path);

    // The player: nothing played yet, playing, paused.
    enum class State { Idle, Playing, Paused };
    State state() const { return state_; }

    // Plays the file handed over, or asks for one when there is none.
    void playHandedOver(const QString& path);
    void chooseFile();
    void playOrPause();
    void stop();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void play(const QString& path);

    AppState& appState_;
    State state_ = State::Idle;
    Dialogs& dialogs_;
    Sound& sound_;
    QLabel* name_;
};

}  // namespace penvox
