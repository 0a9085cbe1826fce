#pragma once
// The WAV files of the recorder: canonical RIFF/WAVE, PCM, with a 16-byte
// format chunk and the samples in one data chunk.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace penvox::wav {

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataBytes = 0;  // the data chunk's length
    std::size_t dataOffset = 0;   // where the samples start in the file
};

// A WAV file of 16-bit mono samples (little-endian) at `sampleRate`; a
// trailing odd byte is not a sample and is left out, as is whatever would
// not fit the 32-bit sizes of a RIFF file.
std::string fromPcm16Mono(std::string_view pcm, std::uint32_t sampleRate);

// The format of a PCM WAV file: its "fmt " chunk and where its "data" chunk
// lies, chunks in any order; nothing when the bytes are no PCM WAV file or
// the data chunk runs past their end.
std::optional<Format> readFormat(std::string_view file);

// The samples of a 16-bit PCM WAV file as 16-bit stereo (little-endian,
// left and right interleaved) at `sampleRate`: mono is heard on both sides,
// more channels keep the first two, and another rate is resampled linearly.
// Nothing when the file is no 16-bit PCM WAV file with at least one channel.
std::optional<std::string> toPcm16Stereo(std::string_view file, std::uint32_t sampleRate);

}  // namespace penvox::wav
