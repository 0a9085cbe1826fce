#include "app/companions/wav_player.h"

#include "app/companions/player_window.h"
#include "app/forms/open_windows.h"

namespace penvox {

WavPlayer::WavPlayer(FeatureContext context) : context_(context) {}

PlayerWindow* WavPlayer::open(const QString& path) {
    context_.state.playerPath = path;
    emit opened(path);
    if (auto* existing = qobject_cast<PlayerWindow*>(activateOpenWindow(context_.form.window, PlayerWindow::kTitle))) {
        existing->playHandedOver();
        return existing;
    }
    auto* window = new PlayerWindow(context_.state, context_.platform, context_.form.window);
    present(window);
    window->playHandedOver();
    return window;
}

}  // namespace penvox
