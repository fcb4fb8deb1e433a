#pragma once

#include "base/random_source.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The services every screen gets from the one object at the top. Production forms live in
// production_services.cpp; tests hand in doubles (tests/support) so that time, chance, sound and
// dialogs are under the test's control.

namespace ui {

// A timer made by a Clock. Destroying it cancels it: a callback never outlives its owner.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void start(int interval_ms) = 0;
    virtual void stop() = 0;
    virtual bool is_active() const = 0;
    virtual int interval() const = 0;
    virtual void set_single_shot(bool single) = 0;
    virtual bool is_single_shot() const = 0;

    void set_callback(std::function<void()> callback) { m_callback = std::move(callback); }

protected:
    void fire()
    {
        if (m_callback) {
            m_callback();
        }
    }

private:
    std::function<void()> m_callback;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<Timer> make_timer() = 0;
    // Monotonic milliseconds: never jumps back at midnight or when the date is set.
    virtual std::int64_t now_ms() const = 0;
    // The calendar date, for what the grade record book writes.
    virtual QDate today() const = 0;
    // Holds up the program for a moment without handling any event: only a save waiting for the
    // records lock does this, for milliseconds at a time.
    virtual void hold(int ms) = 0;

    std::unique_ptr<Timer> make_single_shot()
    {
        auto timer = make_timer();
        timer->set_single_shot(true);
        return timer;
    }
};

// Modal message boxes. Prompts use carriage returns as line breaks.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void ok(const QString& prompt, const QString& title) = 0;
    // Only Yes counts: every other way of closing the box answers false.
    virtual bool yes_no(const QString& prompt, const QString& title) = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// Plays a WAV file of the program folder by name, without waiting. A new sound replaces the one
// still playing; a missing or unplayable file, or no sound device, plays nothing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& file_name) = 0;
    // A screen that plays sounds has come up: the player may make ready for its first sound, once
    // that screen is on the display and without holding up anything the pupil waits for.
    virtual void get_ready() {}
};

// The per-user settings store: application "hanotera", section "password".
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Empty when the key is missing or the store cannot be read.
    virtual std::optional<QString> read(const QString& section, const QString& key) = 0;
    // False when the value could not be stored.
    virtual bool write(const QString& section, const QString& key, const QString& value) = 0;
    // False when something stands where the store is kept that cannot be read; a store not made yet
    // reads as empty and is readable.
    virtual bool readable() = 0;
    // Where the store is kept, for a teacher to find it.
    virtual QString location() const = 0;
};

class ProgramFolder {
public:
    virtual ~ProgramFolder() = default;
    virtual QString path() const = 0;
    // Makes the program folder the current directory; false when it cannot.
    virtual bool enter() = 0;
    // The folder of the roster and the grade files: the program folder where it takes them, else the
    // records folder chosen at start-up.
    virtual QString records_path() const = 0;
};

struct Services {
    std::unique_ptr<Clock> clock;
    // Uniform reals in [0, 1); reseed() seeds it from the clock.
    std::unique_ptr<::RandomSource> random;
    std::unique_ptr<MessageBoxes> messages;
    std::unique_ptr<Beeper> beeper;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<ProgramFolder> folder;
    // Ends the process at once.
    std::function<void()> end_process;
};

} // namespace ui
