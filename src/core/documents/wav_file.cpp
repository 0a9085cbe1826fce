#include "core/documents/wav_file.h"

#include <algorithm>
#include <cmath>

namespace penvox::wav {

namespace {

void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint16_t get16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t get32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(get16(b, at)) | static_cast<std::uint32_t>(get16(b, at + 2)) << 16;
}

}  // namespace

std::string fromPcm16Mono(std::string_view pcm, std::uint32_t sampleRate) {
    constexpr std::uint64_t kMaxData = 0xFFFFFFFFull - 36 - 1;
    const std::uint64_t dataBytes = std::min<std::uint64_t>(pcm.size(), kMaxData) & ~std::uint64_t{1};
    const std::uint32_t rate = std::max<std::uint32_t>(sampleRate, 1);
    std::string wav;
    wav.reserve(44 + dataBytes);
    wav += "RIFF";
    put32(wav, static_cast<std::uint32_t>(36 + dataBytes));
    wav += "WAVEfmt ";
    put32(wav, 16);        // the format chunk's size
    put16(wav, 1);         // PCM
    put16(wav, 1);         // one channel
    put32(wav, rate);      // samples per second
    put32(wav, rate * 2);  // bytes per second
    put16(wav, 2);         // bytes per sample frame
    put16(wav, 16);        // bits per sample
    wav += "data";
    put32(wav, static_cast<std::uint32_t>(dataBytes));
    wav.append(pcm.substr(0, dataBytes));
    return wav;
}

std::optional<Format> readFormat(std::string_view file) {
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") return std::nullopt;
    bool haveFormat = false;
    Format f;
    std::size_t at = 12;
    while (file.size() - at >= 8) {
        const std::string_view id = file.substr(at, 4);
        const std::uint32_t size = get32(file, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || file.size() - body < 16) return std::nullopt;
            if (get16(file, body) != 1) return std::nullopt;  // PCM only
            f.channels = get16(file, body + 2);
            f.sampleRate = get32(file, body + 4);
            f.bitsPerSample = get16(file, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || size > file.size() - body) return std::nullopt;
            f.dataBytes = size;
            f.dataOffset = body;
            return f;
        }
        if (size > file.size() - body) return std::nullopt;
        at = body + size + (size & 1);  // chunks are padded to even lengths
        if (at > file.size()) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> toPcm16Stereo(std::string_view file, std::uint32_t sampleRate) {
    const std::optional<Format> f = readFormat(file);
    if (!f || f->bitsPerSample != 16 || f->channels == 0 || f->sampleRate == 0 || sampleRate == 0) return std::nullopt;
    const std::size_t frameBytes = 2u * f->channels;
    const std::size_t frames = f->dataBytes / frameBytes;
    const auto sample = [&](std::size_t frame, int side) {
        const std::size_t channel = f->channels == 1 ? 0 : static_cast<std::size_t>(side);
        return static_cast<std::int16_t>(get16(file, f->dataOffset + frame * frameBytes + 2 * channel));
    };
    const std::uint64_t outFrames =
        frames == 0 ? 0 : (std::uint64_t{frames} * sampleRate + f->sampleRate - 1) / f->sampleRate;
    std::string out;
    out.reserve(outFrames * 4);
    for (std::uint64_t i = 0; i < outFrames; ++i) {
        // The point of the source this output frame falls on, between two of its frames.
        const std::uint64_t scaled = i * f->sampleRate;
        const std::size_t before = static_cast<std::size_t>(scaled / sampleRate);
        const std::size_t after = std::min(before + 1, frames - 1);
        const double part = static_cast<double>(scaled % sampleRate) / sampleRate;
        for (int side = 0; side < 2; ++side) {
            const double value = sample(before, side) + (sample(after, side) - sample(before, side)) * part;
            put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))));
        }
    }
    return out;
}

}  // namespace penvox::wav
