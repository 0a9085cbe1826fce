// The recorder's WAV files: the canonical header for 8000 Hz mono 16-bit,
// odd bytes left out, and the format reader that checks any PCM file.
#include "core/documents/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace penvox {
namespace {

std::uint32_t u32(const std::string& b, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(b[at + i]);
    return value;
}
std::uint16_t u16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

TEST(WavFile, TheRecordersHeaderIsCanonical) {
    const std::string pcm("\x01\x02\x03\x04\x05", 5);  // two samples and half of one
    const std::string wav = wav::fromPcm16Mono(pcm, 8000);
    ASSERT_EQ(wav.size(), 44u + 4u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(wav, 4), 36u + 4u);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(wav, 16), 16u);     // the format chunk's size
    EXPECT_EQ(u16(wav, 20), 1u);      // PCM
    EXPECT_EQ(u16(wav, 22), 1u);      // mono
    EXPECT_EQ(u32(wav, 24), 8000u);   // samples per second
    EXPECT_EQ(u32(wav, 28), 16000u);  // bytes per second
    EXPECT_EQ(u16(wav, 32), 2u);      // bytes per frame
    EXPECT_EQ(u16(wav, 34), 16u);     // bits per sample
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(u32(wav, 40), 4u);
    EXPECT_EQ(wav.substr(44), pcm.substr(0, 4));
    EXPECT_EQ(wav::fromPcm16Mono({}, 8000).size(), 44u);  // silence is still a file

    const std::optional<wav::Format> format = wav::readFormat(wav);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->sampleRate, 8000u);
    EXPECT_EQ(format->bitsPerSample, 16);
    EXPECT_EQ(format->dataBytes, 4u);
    EXPECT_EQ(format->dataOffset, 44u);
}

TEST(WavFile, TheReaderFindsTheChunksAndRefusesWhatIsNoPcmWav) {
    std::string withList = wav::fromPcm16Mono(std::string(8, '\x7f'), 44100);
    // A LIST chunk of odd length (padded) between the format and the data.
    withList.insert(36, std::string("LIST\x03\x00\x00\x00"
                                    "abc\x00",
                                    12));
    const std::optional<wav::Format> format = wav::readFormat(withList);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->sampleRate, 44100u);
    EXPECT_EQ(format->dataOffset, 56u);
    EXPECT_EQ(format->dataBytes, 8u);

    const std::string good = wav::fromPcm16Mono(std::string(8, '\0'), 8000);
    std::string compressed = good;
    compressed[20] = 2;  // not PCM
    const struct {
        const char* why;
        std::string bytes;
    } refused[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"data cut short", good.substr(0, good.size() - 1)},
        {"no data chunk", good.substr(0, 36)},
        {"compressed", compressed},
        {"a chunk longer than the file", good.substr(0, 12) + std::string("fmt \xff\xff\xff\x7f", 8)},
    };
    for (const auto& c : refused) EXPECT_FALSE(wav::readFormat(c.bytes)) << c.why;
}

std::string pcm(std::initializer_list<std::int16_t> samples) {
    std::string out;
    for (std::int16_t s : samples) {
        out += static_cast<char>(static_cast<std::uint16_t>(s) & 0xFF);
        out += static_cast<char>(static_cast<std::uint16_t>(s) >> 8);
    }
    return out;
}

// A stereo WAV image: the samples as given (left, right, left, ...).
std::string stereoWav(const std::string& samples, std::uint32_t rate) {
    std::string wav = wav::fromPcm16Mono(samples, rate);
    wav[22] = 2;  // two channels
    const std::uint32_t bytesPerSecond = rate * 4;
    for (int i = 0; i < 4; ++i) wav[28 + i] = static_cast<char>(bytesPerSecond >> (8 * i));
    wav[32] = 4;  // bytes per frame
    return wav;
}

// The key sounds are played as 16-bit stereo at one rate, whatever their files hold.
TEST(WavFile, SoundsBecomeStereoAtTheOutputsRate) {
    const struct {
        const char* what;
        std::string file;
        std::uint32_t rate;
        std::string expected;
    } cases[] = {
        {"mono is heard on both sides", wav::fromPcm16Mono(pcm({100, -200}), 8000), 8000, pcm({100, 100, -200, -200})},
        {"stereo at the same rate is as it was", stereoWav(pcm({1, 2, 3, 4}), 44100), 44100, pcm({1, 2, 3, 4})},
        {"half the rate: every second frame lies halfway", wav::fromPcm16Mono(pcm({0, 1000, -1000}), 22050), 44100,
         pcm({0, 0, 500, 500, 1000, 1000, 0, 0, -1000, -1000, -1000, -1000})},
        {"twice the rate: every second frame", stereoWav(pcm({1, -1, 2, -2, 3, -3, 4, -4}), 88200), 44100,
         pcm({1, -1, 3, -3})},
        {"the loudest samples stay as they are", wav::fromPcm16Mono(pcm({32767, -32768}), 44100), 44100,
         pcm({32767, 32767, -32768, -32768})},
        {"no samples", wav::fromPcm16Mono("", 22050), 44100, ""},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> out = wav::toPcm16Stereo(c.file, c.rate);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(*out, c.expected) << c.what;
    }
    std::string eightBit = wav::fromPcm16Mono(pcm({1, 2}), 8000);
    eightBit[34] = 8;
    EXPECT_FALSE(wav::toPcm16Stereo(eightBit, 44100)) << "8-bit samples";
    std::string noChannels = wav::fromPcm16Mono(pcm({1, 2}), 8000);
    noChannels[22] = 0;
    EXPECT_FALSE(wav::toPcm16Stereo(noChannels, 44100)) << "no channels";
    EXPECT_FALSE(wav::toPcm16Stereo("not a sound", 44100));
}

}  // namespace
}  // namespace penvox
