// Writes the program's two feedback sounds, so that they are made here rather than taken from
// elsewhere, and the same every time:
//   seikai.wav  - a bright rising chime of three notes (right answer)
//   matigai.wav - a soft, low two-note tone (wrong answer), gentle rather than harsh
// Usage: make_sounds <output folder>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int sample_rate = 22050;
constexpr double pi = 3.14159265358979323846;

struct Note {
    double start_s;
    double length_s;
    double frequency;
    double level;
    double decay; // per second, exponential
};

std::vector<double> render(const std::vector<Note>& notes, double total_s, const std::vector<double>& overtones)
{
    std::vector<double> samples(static_cast<std::size_t>(total_s * sample_rate), 0.0);
    for (const Note& note : notes) {
        const auto first = static_cast<std::size_t>(note.start_s * sample_rate);
        const auto count = static_cast<std::size_t>(note.length_s * sample_rate);
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / sample_rate;
            // A 6 ms attack and a 30 ms release keep every note free of clicks.
            const double attack = std::min(1.0, t / 0.006);
            const double release = std::min(1.0, (note.length_s - t) / 0.030);
            const double envelope = attack * std::max(0.0, release) * std::exp(-note.decay * t);
            double value = std::sin(2 * pi * note.frequency * t);
            double weight = 1.0;
            for (std::size_t h = 0; h < overtones.size(); ++h) {
                value += overtones[h] * std::sin(2 * pi * note.frequency * static_cast<double>(h + 2) * t);
                weight += overtones[h];
            }
            samples[first + i] += note.level * envelope * value / weight;
        }
    }
    return samples;
}

bool write_wav(const std::string& path, const std::vector<double>& samples)
{
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>((v >> 8) & 0xFF));
    };
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + data_bytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(sample_rate);
    u32(sample_rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data_bytes);
    for (double s : samples) {
        const double clipped = std::max(-1.0, std::min(1.0, s));
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32000.0))));
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: make_sounds <output folder>\n";
        return 2;
    }
    const std::string folder = argv[1];

    // C6, E6, G6 then C7 held: a bright rising chime.
    const std::vector<Note> chime = {
        {0.00, 0.16, 1046.50, 0.55, 6.0},
        {0.09, 0.16, 1318.51, 0.55, 6.0},
        {0.18, 0.16, 1567.98, 0.55, 6.0},
        {0.27, 0.38, 2093.00, 0.50, 5.0},
    };
    // A soft falling pair, low and round: no overtones to speak of.
    const std::vector<Note> tone = {
        {0.00, 0.22, 293.66, 0.55, 3.0},
        {0.18, 0.32, 246.94, 0.55, 4.0},
    };
    const bool ok = write_wav(folder + "/seikai.wav", render(chime, 0.66, {0.25, 0.08})) &&
                    write_wav(folder + "/matigai.wav", render(tone, 0.52, {0.05}));
    if (!ok) {
        std::cerr << "make_sounds: could not write into " << folder << "\n";
        return 1;
    }
    return 0;
}
