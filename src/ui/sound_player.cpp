#include "sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>

#include <cstdint>

namespace ui {
namespace {

// A feedback sound is a second or two; anything far larger is not one of ours.
constexpr qint64 largest_sound_file = 16 * 1024 * 1024;

std::uint32_t le32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

QAudioFormat::SampleFormat audio_sample(WavSound::Sample sample)
{
    switch (sample) {
    case WavSound::Sample::uint8:
        return QAudioFormat::UInt8;
    case WavSound::Sample::int16:
        return QAudioFormat::Int16;
    case WavSound::Sample::int32:
        return QAudioFormat::Int32;
    case WavSound::Sample::float32:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

class AudioSinkPlayer final : public SoundPlayer {
public:
    explicit AudioSinkPlayer(QString folder) : m_folder(std::move(folder)) {}
    ~AudioSinkPlayer() override { stop(); }

    void play(const QString& file_name) override
    {
        stop();
        const std::optional<WavSound>& sound = load(file_name);
        if (!sound) {
            return;
        }
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            return;
        }
        QAudioFormat format;
        format.setSampleRate(sound->sample_rate);
        format.setChannelCount(sound->channels);
        format.setSampleFormat(audio_sample(sound->sample));
        if (!device.isFormatSupported(format)) {
            return;
        }
        m_buffer.setData(sound->samples);
        if (!m_buffer.open(QIODevice::ReadOnly)) {
            return;
        }
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->start(&m_buffer);
    }

private:
    void stop()
    {
        if (m_sink) {
            m_sink->stop();
            m_sink.reset();
        }
        m_buffer.close();
    }

    const std::optional<WavSound>& load(const QString& file_name)
    {
        auto it = m_sounds.find(file_name);
        if (it == m_sounds.end()) {
            it = m_sounds.insert(file_name, read(QDir(m_folder).filePath(file_name)));
        }
        return it.value();
    }

    static std::optional<WavSound> read(const QString& path)
    {
        const QFileInfo info(path);
        if (!info.isFile() || info.size() > largest_sound_file) {
            return std::nullopt;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return parse_wav(file.read(largest_sound_file));
    }

    QString m_folder;
    QHash<QString, std::optional<WavSound>> m_sounds;
    QBuffer m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace

std::optional<WavSound> parse_wav(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    bool have_format = false;
    int block_align = 0;
    WavSound sound;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        const qint64 available = std::min<qint64>(size, bytes.size() - body);
        if (id == "fmt ") {
            if (available < 16) {
                return std::nullopt;
            }
            int tag = le16(bytes, body);
            const int channels = le16(bytes, body + 2);
            const std::uint32_t rate = le32(bytes, body + 4);
            block_align = le16(bytes, body + 12);
            const int bits = le16(bytes, body + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format.
            if (tag == 0xFFFE && available >= 26) {
                tag = le16(bytes, body + 24);
            }
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
                return std::nullopt;
            }
            if (tag == 1 && bits == 8) {
                sound.sample = WavSound::Sample::uint8;
            } else if (tag == 1 && bits == 16) {
                sound.sample = WavSound::Sample::int16;
            } else if (tag == 1 && bits == 32) {
                sound.sample = WavSound::Sample::int32;
            } else if (tag == 3 && bits == 32) {
                sound.sample = WavSound::Sample::float32;
            } else {
                return std::nullopt;
            }
            if (block_align != channels * bits / 8) {
                return std::nullopt;
            }
            sound.channels = channels;
            sound.sample_rate = static_cast<int>(rate);
            have_format = true;
        } else if (id == "data") {
            if (!have_format) {
                return std::nullopt;
            }
            // Whole frames only: a file cut short in the middle of a frame drops that frame.
            const qint64 frames = available / block_align;
            if (frames == 0) {
                return std::nullopt;
            }
            sound.samples = bytes.mid(body, frames * block_align);
            return sound;
        }
        // Chunks are padded to an even length.
        at = body + size + (size % 2);
    }
    return std::nullopt;
}

std::unique_ptr<SoundPlayer> make_sound_player(const QString& folder)
{
    return std::make_unique<AudioSinkPlayer>(folder);
}

} // namespace ui
