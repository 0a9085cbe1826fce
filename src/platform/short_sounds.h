#pragma once
// The short sounds the program plays (key sounds, the recorder's start
// sound): each WAV image is turned once into the samples of one output
// stream and written to it when played. A new sound cuts the one before it
// off, as a new key press starts its sound over.
//
// The samples are pushed into an audio stream of the program's own rather
// than handed to QSoundEffect, which on PulseAudio leaves many short sounds
// unheard.
#include <QByteArray>
#include <QHash>
#include <QTimer>
#include <memory>

class QAudioSink;
class QIODevice;

namespace penvox {

class ShortSounds {
public:
    ShortSounds();
    ~ShortSounds();
    ShortSounds(const ShortSounds&) = delete;
    ShortSounds& operator=(const ShortSounds&) = delete;

    // Plays a WAV image (16-bit PCM) and returns at once; nothing plays without
    // an output device or for an image that is no such sound.
    void play(const QByteArray& wavImage);

    // The rate every sound is played at.
    static constexpr int kRate = 44100;

private:
    // Hands the stream as much of the sound as it takes now.
    void feed();

    QHash<QByteArray, QByteArray> samples_;  // by the image's hash
    std::unique_ptr<QAudioSink> sink_;
    QByteArray sinkDevice_;  // the output the stream plays on
    QIODevice* stream_ = nullptr;
    QByteArray pending_;  // what the stream has not taken yet
    qsizetype pendingFrom_ = 0;
    int stalledFeeds_ = 0;
    QTimer feeder_;
};

}  // namespace penvox
