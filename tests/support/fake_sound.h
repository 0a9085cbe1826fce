#pragma once
// Sound that records what was played, a microphone the test puts there or
// takes away, and a player that records every call.
#include "platform/sound.h"

#include <QList>
#include <QStringList>

namespace penvox {

class FakeSound : public virtual Sound {
public:
    // Recording: whether an input device is there, and the samples the
    // next stopRecording hands over.
    bool microphone = true;
    QByteArray capturedPcm;
    bool recording() const { return recording_; }

    QList<QByteArray> playedSounds;
    int recordings = 0;  // captures started
    QStringList playedFiles;
    // Every call to the player after the files: "pause", "resume", "stop".
    QStringList playerCalls;

    void playSound(const QByteArray& wavImage) override { playedSounds << wavImage; }
    bool startRecording() override;
    QByteArray stopRecording() override;
    bool playFile(const QString& path) override;
    void pausePlayback() override { playerCalls << QStringLiteral("pause"); }
    void resumePlayback() override { playerCalls << QStringLiteral("resume"); }
    void stopPlayback() override { playerCalls << QStringLiteral("stop"); }

private:
    bool recording_ = false;
};

}  // namespace penvox
