// The audio library: the one part of the program that speaks to the sound system. The program
// loads it by name once its first window is on the display (see sound_player.cpp).
#include "sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace {

QAudioFormat::SampleFormat audio_sample(ui::WavSound::Sample sample)
{
    switch (sample) {
    case ui::WavSound::Sample::uint8:
        return QAudioFormat::UInt8;
    case ui::WavSound::Sample::int16:
        return QAudioFormat::Int16;
    case ui::WavSound::Sample::int32:
        return QAudioFormat::Int32;
    case ui::WavSound::Sample::float32:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

class SinkOutput final : public ui::AudioOutput {
public:
    ~SinkOutput() override { stop(); }

    void prepare() override { QMediaDevices::defaultAudioOutput(); }

    void play(const ui::WavSound& sound) override
    {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            return;
        }
        QAudioFormat format;
        format.setSampleRate(sound.sample_rate);
        format.setChannelCount(sound.channels);
        format.setSampleFormat(audio_sample(sound.sample));
        if (!device.isFormatSupported(format)) {
            return;
        }
        m_buffer.setData(sound.samples);
        if (!m_buffer.open(QIODevice::ReadOnly)) {
            return;
        }
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->start(&m_buffer);
    }

    void stop() override
    {
        if (m_sink) {
            m_sink->stop();
            m_sink.reset();
        }
        m_buffer.close();
    }

private:
    QBuffer m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace

extern "C" Q_DECL_EXPORT ui::AudioOutput* harokazu_make_audio_output()
{
    return new SinkOutput;
}
