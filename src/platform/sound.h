#pragma once
// Sound: short sounds played from memory, recording from the microphone and
// the WAV player.
#include <QByteArray>
#include <QString>

namespace penvox {

class Sound {
public:
    virtual ~Sound() = default;

    // Plays a WAV image held in memory and returns at once; silently nothing
    // without an audio device.
    virtual void playSound(const QByteArray& wavImage) = 0;
    // Starts capturing 8000 Hz mono 16-bit PCM from the default input; false
    // (and nothing captured) when there is no input device that can.
    virtual bool startRecording() = 0;
    // Stops capturing and hands over the samples captured (16-bit
    // little-endian); empty when nothing was being recorded.
    virtual QByteArray stopRecording() = 0;
    // The WAV player: opens a file and plays it from its start (false when
    // it is no file); pause and resume; stop closes the file.
    virtual bool playFile(const QString& path) = 0;
    virtual void pausePlayback() = 0;
    virtual void resumePlayback() = 0;
    virtual void stopPlayback() = 0;
};

}  // namespace penvox
