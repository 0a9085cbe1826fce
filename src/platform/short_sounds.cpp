#include "platform/short_sounds.h"

#include "core/documents/wav_file.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCryptographicHash>
#include <QMediaDevices>

#include <algorithm>
#include <optional>
#include <string>

namespace penvox {

namespace {
// A short while of silence after each sound: an output stream starts playing
// once it holds enough to play, and a short sound alone may be less.
constexpr int kTrailingSilenceMs = 60;
}  // namespace

// The stream takes the samples a piece at a time, as it makes room.
constexpr int kFeedEveryMs = 10;
constexpr int kGiveUpAfterMs = 2000;

ShortSounds::ShortSounds() {
    feeder_.setInterval(kFeedEveryMs);
    QObject::connect(&feeder_, &QTimer::timeout, [this] { feed(); });
}
ShortSounds::~ShortSounds() = default;

void ShortSounds::play(const QByteArray& wavImage) {
    if (wavImage.isEmpty()) return;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return;

    const QByteArray key = QCryptographicHash::hash(wavImage, QCryptographicHash::Sha1);
    auto found = samples_.constFind(key);
    if (found == samples_.constEnd()) {
        const std::optional<std::string> pcm = wav::toPcm16Stereo(
            std::string_view(wavImage.constData(), static_cast<std::size_t>(wavImage.size())), kRate);
        QByteArray stream = pcm ? QByteArray(pcm->data(), static_cast<qsizetype>(pcm->size())) : QByteArray();
        if (!stream.isEmpty()) stream.append(QByteArray(kRate * 4 * kTrailingSilenceMs / 1000, '\0'));
        found = samples_.insert(key, stream);
    }
    if (found->isEmpty()) return;

    // The stream plays on the output that is the default now.
    if (!sink_ || sinkDevice_ != output.id()) {
        QAudioFormat format;
        format.setSampleRate(kRate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_.reset();
        if (!output.isFormatSupported(format)) return;
        sink_ = std::make_unique<QAudioSink>(output, format);
        sinkDevice_ = output.id();
    }
    sink_->stop();  // what still plays of the sound before is cut off
    stream_ = sink_->start();
    pending_ = *found;
    pendingFrom_ = 0;
    stalledFeeds_ = 0;
    feed();
}

void ShortSounds::feed() {
    const qsizetype left = pending_.size() - pendingFrom_;
    if (!sink_ || !stream_ || left <= 0) {
        feeder_.stop();
        return;
    }
    const qsizetype room = std::min<qsizetype>(left, sink_->bytesFree());
    // An output that takes nothing for a while is given up on.
    stalledFeeds_ = room > 0 ? 0 : stalledFeeds_ + 1;
    if (stalledFeeds_ > kGiveUpAfterMs / kFeedEveryMs) {
        feeder_.stop();
        return;
    }
    if (room > 0) {
        const qint64 written = stream_->write(pending_.constData() + pendingFrom_, room);
        if (written < 0) {
            feeder_.stop();  // the stream broke off: the rest of this sound is not heard
            return;
        }
        pendingFrom_ += written;
    }
    if (pendingFrom_ < pending_.size())
        feeder_.start();
    else
        feeder_.stop();
}

}  // namespace penvox
