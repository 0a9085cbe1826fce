#include "app/companions/wav_player.h"

#include "app/companions/player_window.h"
#include "app/forms/open_windows.h"

namespace penvox {

WavPlayer::WavPlayer(FormContext context, Dialogs& dialogs, Sound& sound)
    : context_(context), dialogs_(dialogs), sound_(sound) {}

PlayerWindow* WavPlayer::open(const QString& path) {
    emit opened(path);
    if (auto* existing = qobject_cast<PlayerWindow*>(activateOpenWindow(context_.form.window, PlayerWindow::kTitle))) {
        existing->playHandedOver(path);
        return existing;
    }
    auto* window = new PlayerWindow(context_.state, dialogs_, sound_, context_.form.window);
    present(window);
    window->playHandedOver(path);
    return window;
}

}  // namespace penvox
