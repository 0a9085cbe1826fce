#include "app/companions/wav_player.h"

namespace penvox {

WavPlayer::WavPlayer(FeatureContext context) : context_(context) {}

void WavPlayer::open(const QString& path) { emit opened(path); }

}  // namespace penvox
