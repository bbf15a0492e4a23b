// wav.cpp: RIFF wave files, 16-bit PCM.
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace sg {
namespace {

// Little-endian, low byte first, as RIFF requires.
void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

// Reads `bytes` little-endian bytes at `at`, throwing rather than reading past the end.
std::uint32_t get(const std::string& in, std::size_t at, int bytes) {
    if (at + static_cast<std::size_t>(bytes) > in.size())
        throw std::runtime_error("wave file is cut short");
    std::uint32_t value = 0;
    // Goes from the highest byte down, so the byte at `at` ends up lowest.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

void write_wav(const std::filesystem::path& path, const Buffer& buffer) {
    const auto data_bytes = static_cast<std::uint32_t>(buffer.size() * 2);
    std::string out = "RIFF";
    // 36 counts "WAVE", the fmt chunk with its 8-byte header, and the data chunk header.
    put32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, sample_rate);
    // Byte rate and then block align: 2 bytes per mono 16-bit frame.
    put32(out, sample_rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, data_bytes);
    for (float sample : buffer) {
        // Scaling by 32767 maps −1.0 to −32767, so −32768 is never written.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        // The int16_t cast keeps the two's-complement bit pattern that put16 writes.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

Buffer read_wav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    const std::string in{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error(path.string() + " is not a wave file");

    std::uint32_t channels = 0, rate = 0, bits = 0;
    std::size_t at = 12;
    // Walks the chunks, each an 8-byte header of id and little-endian size.
    while (at + 8 <= in.size()) {
        const std::string id = in.substr(at, 4);
        std::size_t size = get(in, at + 4, 4);
        at += 8;
        if (id == "fmt ") {
            if (get(in, at, 2) != 1)
                throw std::runtime_error(path.string() + " is not PCM");
            channels = get(in, at + 2, 2);
            rate = get(in, at + 4, 4);
            // Bits per sample sit 14 bytes into the fmt chunk.
            bits = get(in, at + 14, 2);
        } else if (id == "data") {
            // A data chunk before any fmt chunk finds bits still 0 and throws here.
            if (bits != 16 || channels == 0 || rate == 0)
                throw std::runtime_error(path.string() + " is not 16-bit PCM");
            // espeak-ng writing to a pipe leaves the size at its maximum.
            size = std::min(size, in.size() - at);
            // Frames are 2 × channels bytes apart; only the first channel of each is read.
            const std::size_t frames = size / (2 * channels);
            Buffer source(frames);
            for (std::size_t i = 0; i < frames; ++i)
                source[i] = static_cast<float>(static_cast<std::int16_t>(get(in, at + i * 2 * channels, 2))) /
                            32768.0f;
            if (rate == static_cast<std::uint32_t>(sample_rate))
                return source;
            // Linear-interpolation resampling: a 22050 Hz file at a 44100 Hz sample_rate would
            // step 0.5 source frames per output sample.
            const double step = static_cast<double>(rate) / sample_rate;
            Buffer out(static_cast<std::size_t>(frames / step));
            for (std::size_t i = 0; i < out.size(); ++i) {
                const double pos = i * step;
                const auto k = static_cast<std::size_t>(pos);
                const double f = pos - k;
                // The last source frame has no successor, so it is used as its own.
                const float next = k + 1 < frames ? source[k + 1] : source[k];
                out[i] = static_cast<float>(source[k] * (1.0 - f) + next * f);
            }
            return out;
        }
        // Chunks are padded to an even length, so an odd size skips one more byte.
        at += size + (size & 1);
    }
    // Reached when the chunks run out before any data chunk.
    throw std::runtime_error(path.string() + " has no sound data");
}

} // namespace sg
