/*
 * Reads a WAV file whole into memory and walks its chunks, taking the layout from `fmt ` and
 * turning `data` into one float per frame. The `fmt ` chunk has to come before `data`, because
 * Decode works with the values found so far. Numbers are copied byte for byte, so the host must be
 * little-endian like the file.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::audio_test {

// A WAV file's audio as mono floats: 16-bit or 32-bit float PCM, plain or extensible, channels averaged.
struct WaveFile {
    int SampleRate = 0;
    std::vector<float> Samples;

    static WaveFile Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened gives no bytes and ends up here as well.
        if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
            std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
            throw std::runtime_error(path.string() + ": not a WAV file");
        }
        int format = 0, channels = 0, bits = 0;
        WaveFile wave;
        for (size_t at = 12; at + 8 <= bytes.size();) {
            const std::string id(bytes.data() + at, 4);
            // A chunk that claims more than the file holds is cut to what is left. The loop
            // condition guarantees the eight header bytes, so the subtraction cannot wrap.
            const size_t size = std::min<size_t>(Read32(bytes, at + 4), bytes.size() - at - 8);
            const size_t body = at + 8;
            if (id == "fmt " && size >= 16) {
                format = Read16(bytes, body);
                channels = Read16(bytes, body + 2);
                wave.SampleRate = static_cast<int>(Read32(bytes, body + 4));
                bits = Read16(bytes, body + 14);
                // 0xFFFE marks the extensible layout. The tag is at bytes 24 and 25 of the body,
                // hence the minimum of 26.
                if (format == 0xFFFE && size >= 26) {
                    format = Read16(bytes, body + 24); // the sub-format GUID starts with the plain tag
                }
            } else if (id == "data") {
                wave.Samples = Decode(bytes, body, size, format, channels, bits);
            }
            // Chunks are padded to an even length: a body of 5 bytes is followed by one filler
            // byte.
            at = body + size + (size & 1);
        }
        // The rate is still 0 if no `fmt ` chunk was found.
        if (wave.SampleRate == 0 || (format != 1 && format != 3)) {
            throw std::runtime_error(path.string() + ": unsupported WAV format " + std::to_string(format));
        }
        return wave;
    }

private:
    static std::uint32_t Read32(const std::vector<char>& b, size_t at) {
        std::uint32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }
    static std::uint16_t Read16(const std::vector<char>& b, size_t at) {
        std::uint16_t v;
        std::memcpy(&v, b.data() + at, 2);
        return v;
    }

    static std::vector<float> Decode(const std::vector<char>& b, size_t at, size_t size, int format,
                                     int channels, int bits) {
        std::vector<float> mono;
        // Two channels of 16 bits make 2 * 16 / 8 = 4 bytes. Without a layout the result is 0, and
        // the test in the loop then keeps it from running forever. An incomplete last frame is
        // dropped.
        const size_t frame = static_cast<size_t>(channels * bits / 8);
        for (size_t offset = at; frame > 0 && offset + frame <= at + size; offset += frame) {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c) {
                const size_t sample = offset + static_cast<size_t>(c * bits / 8);
                if (format == 3 && bits == 32) {
                    float value;
                    std::memcpy(&value, b.data() + sample, 4);
                    sum += value;
                } else if (format == 1 && bits == 16) {
                    // The cast to a signed type brings back the sign that Read16 loses; dividing
                    // by 32768 maps the range to -1 up to just below 1.
                    sum += static_cast<float>(static_cast<std::int16_t>(Read16(b, sample))) / 32768.0f;
                }
            }
            mono.push_back(sum / static_cast<float>(channels));
        }
        return mono;
    }
};

} // namespace engine::audio_test
