/*
 * Test sound device: captures start only while a microphone is set, and each stop hands back the
 * preset samples.
 */
#include "support/fake_sound.h"

namespace penvox {

bool FakeSound::startRecording() {
    if (!microphone) return false;
    ++recordings;
    recording_ = true;
    return true;
}

QByteArray FakeSound::stopRecording() {
    // A stop without a started capture, or a second stop, returns no samples.
    if (!recording_) return {};
    recording_ = false;
    return capturedPcm;
}

bool FakeSound::playFile(const QString& path) {
    playedFiles << path;
    return true;
}

}  // namespace penvox
