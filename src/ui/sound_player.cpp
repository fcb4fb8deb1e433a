#include "sound_player.h"

#include "first_paint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <cstdint>
#include <functional>
#include <thread>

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

// Loads the audio library, on whichever thread calls it. Empty when the library or its factory
// is missing.
MakeAudioOutput resolve_audio_library(const QString& path)
{
    QLibrary library(path);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        return nullptr;
    }
    // The library stays loaded for the life of the process, whatever becomes of `library`.
    return reinterpret_cast<MakeAudioOutput>(library.resolve(audio_output_factory));
}

class LazySoundPlayer final : public SoundPlayer {
public:
    LazySoundPlayer(QString folder, QString library)
        : m_folder(std::move(folder)), m_library(std::move(library)), m_context(std::make_unique<QObject>())
    {
    }

    ~LazySoundPlayer() override
    {
        if (m_loader.joinable()) {
            m_loader.join();
        }
        // Queued calls to the context die with it, before the output goes.
        m_context.reset();
        if (m_output) {
            m_output->stop();
        }
    }

    void play(const QString& file_name) override
    {
        if (m_output) {
            m_output->stop();
        }
        const std::optional<WavSound>& sound = load(file_name);
        if (sound) {
            if (AudioOutput* device = output()) {
                device->play(*sound);
            }
        }
    }

    // The library is loaded once the screen asking has painted its first frame, on a thread of its
    // own; the sound system is then connected on the main thread, while the pupil reads.
    void get_ready() override
    {
        if (!m_loading && !m_waiting_for_paint && QCoreApplication::instance() != nullptr) {
            m_waiting_for_paint = true;
            after_next_frame(m_context.get(), [this] { begin_loading(); });
        }
    }

private:
    void begin_loading()
    {
        if (m_loading) {
            return;
        }
        m_loading = true;
        m_loader = std::thread([this] {
            m_factory = resolve_audio_library(m_library);
            // Back on the main thread, the sound system is made ready ahead of the first sound.
            QMetaObject::invokeMethod(
                m_context.get(),
                [this] {
                    if (AudioOutput* device = output()) {
                        device->prepare();
                    }
                },
                Qt::QueuedConnection);
        });
    }

    AudioOutput* output()
    {
        if (!m_output && !m_unavailable) {
            begin_loading();
            if (m_loader.joinable()) {
                m_loader.join();
            }
            if (m_factory != nullptr) {
                m_output.reset(m_factory());
            }
            m_unavailable = !m_output;
        }
        return m_output.get();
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
    QString m_library;
    QHash<QString, std::optional<WavSound>> m_sounds;
    std::unique_ptr<QObject> m_context;
    bool m_waiting_for_paint = false;
    bool m_loading = false;
    std::thread m_loader;
    MakeAudioOutput m_factory = nullptr;
    bool m_unavailable = false;
    std::unique_ptr<AudioOutput> m_output;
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

QString audio_library_path()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libharokazu_audio.so"));
}

std::unique_ptr<SoundPlayer> make_sound_player(const QString& folder, const QString& library)
{
    return std::make_unique<LazySoundPlayer>(folder, library);
}

} // namespace ui
