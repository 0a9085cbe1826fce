#include "app/companions/player_window.h"

#include "app/base/app_state.h"
#include "app/forms/open_windows.h"
#include "app/forms/placed.h"
#include "platform/dialogs.h"
#include "platform/sound.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace penvox {

PlayerWindow::PlayerWindow(AppState& state, Dialogs& dialogs, Sound& sound, QWidget* parent)
    : QWidget(parent, Qt::Window), appState_(state), dialogs_(dialogs), sound_(sound) {
    setUpCompanionWindow(this, kTitle, QSize(380, 120));

    const auto button = [this](const char16_t* name, const QString& text, QRect place) {
        auto* b = placed<QPushButton>(this, QString::fromUtf16(name), place, text);
        return b;
    };
    QPushButton* open = button(u"音乐相关1", QStringLiteral("打开"), {16, 16, 48, 24});
    name_ = placed<QLabel>(this, QStringLiteral("wav地址"), QRect(88, 16, 272, 24), kNothingOpen);
    QPushButton* playPause = button(u"音乐相关2", QStringLiteral("播放/暂停"), {97, 49, 88, 24});
    QPushButton* stopButton = button(u"音乐相关3", QStringLiteral("停止播放"), {194, 49, 88, 24});

    connect(open, &QPushButton::clicked, this, &PlayerWindow::chooseFile);
    connect(playPause, &QPushButton::clicked, this, &PlayerWindow::playOrPause);
    connect(stopButton, &QPushButton::clicked, this, &PlayerWindow::stop);
}

QString PlayerWindow::shownName(const QString& path) {
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

void PlayerWindow::playHandedOver(const QString& path) {
    if (path.isEmpty()) {
        chooseFile();
        return;
    }
    play(path);
}

void PlayerWindow::chooseFile() {
    FileDialog dialog;
    dialog.title = QStringLiteral("打开");
    dialog.directory = appState_.dialogFolder();
    dialog.filters = {{QStringLiteral("音乐文件（*.wav）"), QStringLiteral("*.wav")}};
    const QString path = dialogs_.openFileName(this, dialog);
    if (path.isEmpty()) return;
    // Only a lower-case "wav" extension counts.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString extension = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    if (extension != QLatin1String("wav")) return;
    play(path);
}

void PlayerWindow::play(const QString& path) {
    sound_.playFile(path);
    state_ = State::Playing;
    name_->setText(shownName(path));
}

void PlayerWindow::playOrPause() {
    if (state_ == State::Playing) {
        sound_.pausePlayback();
        state_ = State::Paused;
    } else if (state_ == State::Paused) {
        sound_.resumePlayback();
        state_ = State::Playing;
    }
}

void PlayerWindow::closeEvent(QCloseEvent* event) {
    sound_.stopPlayback();  // the sound ends with its window
    QWidget::closeEvent(event);
}

void PlayerWindow::stop() {
    sound_.stopPlayback();
    name_->setText(kNothingOpen);
}

}  // namespace penvox
