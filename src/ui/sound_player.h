#pragma once

#include "services.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace ui {

// A WAV file's sound as the player hands it to the audio device: uncompressed samples and their
// format.
struct WavSound {
    enum class Sample { uint8, int16, int32, float32 };
    int sample_rate = 0;
    int channels = 0;
    Sample sample = Sample::int16;
    QByteArray samples;
};

// The audio device side of the player. It lives in a library of its own (harokazu_audio, next to
// the executable), because the sound server's client and the libraries it pulls in take longer to
// load than the title screen takes to appear: the program starts without them and loads them once
// its first frame is on the display. It plays through the sound server (PulseAudio, or PipeWire in
// its place) on a thread of its own.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Connects to the sound system ahead of the first sound.
    virtual void prepare() = 0;
    // Plays the sound, replacing one still playing. A format the device does not take plays nothing.
    virtual void play(const WavSound& sound) = 0;
    virtual void stop() = 0;
};

// What the audio library exports: `extern "C" AudioOutput* harokazu_make_audio_output()`.
inline constexpr char audio_output_factory[] = "harokazu_make_audio_output";
using MakeAudioOutput = AudioOutput* (*)();

// Reads a RIFF WAVE file of PCM or float samples. Empty for anything else: another format, a
// damaged header, no samples. A data chunk cut short by the end of the file plays what is there.
std::optional<WavSound> parse_wav(const QByteArray& bytes);

// The audio library beside the running executable.
QString audio_library_path();

// The sound player of the real program: WAV files of `folder`, read and checked by parse_wav,
// played on the default audio output through the audio library at `library`. It never waits for a
// sound. The library is loaded on a thread of its own once the first window has painted (or at
// the first sound, if that comes sooner); a library that cannot be loaded plays nothing.
std::unique_ptr<SoundPlayer> make_sound_player(const QString& folder, const QString& library = audio_library_path());

} // namespace ui
