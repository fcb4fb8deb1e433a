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

// Reads a RIFF WAVE file of PCM or float samples. Empty for anything else: another format, a
// damaged header, no samples. A data chunk cut short by the end of the file plays what is there.
std::optional<WavSound> parse_wav(const QByteArray& bytes);

// The sound player of the real program: WAV files of the program folder, read and checked by
// parse_wav, played on the default audio output. It never waits for a sound, and nothing of it
// runs on another thread that the program has to wait for when it ends.
std::unique_ptr<SoundPlayer> make_sound_player(const QString& folder);

} // namespace ui
