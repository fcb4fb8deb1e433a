// The audio library: the one part of the program that speaks to the sound system. The program
// loads it by name once its first window is on the display (see sound_player.cpp). It speaks to
// the sound server directly, from a thread of its own, so that a sound never holds up the screen.
#include "sound_player.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

constexpr char program_name[] = "harokazu";

// Sounds are written in slices of this length, so that a stop or a new sound is heard within one.
constexpr pa_usec_t slice_usec = 20'000;
// What the server holds ahead of what is heard: short, so that a flush stops a sound at once.
constexpr pa_usec_t buffered_usec = 60'000;

std::optional<pa_sample_spec> sample_spec(const ui::WavSound& sound)
{
    pa_sample_spec spec{};
    switch (sound.sample) {
    case ui::WavSound::Sample::uint8:
        spec.format = PA_SAMPLE_U8;
        break;
    case ui::WavSound::Sample::int16:
        spec.format = PA_SAMPLE_S16LE;
        break;
    case ui::WavSound::Sample::int32:
        spec.format = PA_SAMPLE_S32LE;
        break;
    case ui::WavSound::Sample::float32:
        spec.format = PA_SAMPLE_FLOAT32LE;
        break;
    }
    if (sound.sample_rate <= 0 || sound.channels <= 0 || sound.channels > int{PA_CHANNELS_MAX}) {
        return std::nullopt;
    }
    spec.rate = static_cast<std::uint32_t>(sound.sample_rate);
    spec.channels = static_cast<std::uint8_t>(sound.channels);
    if (pa_sample_spec_valid(&spec) == 0) {
        return std::nullopt;
    }
    return spec;
}

// Connects to the sound server once and leaves, so that the first sound finds the client's
// configuration read and its code in memory.
void warm_up()
{
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr) {
        return;
    }
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), program_name);
    if (context != nullptr && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(loop, 1, nullptr) < 0) {
                break;
            }
        }
        pa_context_disconnect(context);
    }
    if (context != nullptr) {
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
}

class PulseOutput final : public ui::AudioOutput {
public:
    PulseOutput() : m_worker([this] { run(); }) {}

    ~PulseOutput() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }

    void prepare() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_warm_up = true;
        }
        m_wake.notify_all();
    }

    void play(const ui::WavSound& sound) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_next = sound;
        }
        m_wake.notify_all();
    }

    void stop() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_next.reset();
            m_stop = true;
        }
        m_wake.notify_all();
    }

private:
    void run()
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || m_warm_up || m_next; });
            if (m_quit) {
                return;
            }
            const bool warm = std::exchange(m_warm_up, false);
            std::optional<ui::WavSound> sound = std::exchange(m_next, std::nullopt);
            m_stop = false;
            lock.unlock();
            if (sound) {
                play_through(*sound);
            } else if (warm) {
                warm_up();
            }
        }
    }

    // A new sound, a stop or the end of the program cuts the one playing.
    bool cut()
    {
        std::lock_guard lock(m_mutex);
        return m_quit || m_stop || m_next.has_value();
    }

    void play_through(const ui::WavSound& sound)
    {
        const std::optional<pa_sample_spec> spec = sample_spec(sound);
        if (!spec) {
            return;
        }
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(buffered_usec, &*spec));
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        int error = 0;
        pa_simple* stream = pa_simple_new(nullptr, program_name, PA_STREAM_PLAYBACK, nullptr, "feedback", &*spec,
                                          nullptr, &buffer, &error);
        if (stream == nullptr) {
            return;
        }
        const std::size_t frame = pa_frame_size(&*spec);
        const std::size_t slice = std::max(frame, pa_usec_to_bytes(slice_usec, &*spec) / frame * frame);
        const auto* data = reinterpret_cast<const std::uint8_t*>(sound.samples.constData());
        const std::size_t size = static_cast<std::size_t>(sound.samples.size()) / frame * frame;
        bool whole = true;
        for (std::size_t at = 0; at < size; at += slice) {
            if (cut()) {
                whole = false;
                break;
            }
            if (pa_simple_write(stream, data + at, std::min(slice, size - at), &error) < 0) {
                whole = false;
                break;
            }
        }
        if (whole) {
            pa_simple_drain(stream, &error);
        } else {
            pa_simple_flush(stream, &error);
        }
        // The stream goes with its sound, so that a quiet program keeps the sound system idle.
        pa_simple_free(stream);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<ui::WavSound> m_next;
    bool m_warm_up = false;
    bool m_stop = false;
    bool m_quit = false;
    std::thread m_worker;
};

} // namespace

extern "C" Q_DECL_EXPORT ui::AudioOutput* harokazu_make_audio_output()
{
    return new PulseOutput;
}
