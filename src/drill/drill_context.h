#pragma once

#include "base/random_source.h"
#include "ui/services.h"

#include <QString>

#include <cstdint>
#include <functional>

// What the drill toolkit uses of the program, handed in by the unit that builds a screen: the
// services, the slots of the shared state a round reads and writes, and the hand-overs a drill
// screen can ask for. The toolkit knows no other screen and no App.
struct DrillState {
    std::int16_t& correct_count;
    std::int16_t& input_gate;
    const std::int16_t& sound_off;
    const std::int16_t& seiseki_siyou;
    const QString& learner_name;
};

struct DrillContext {
    ui::Clock& clock;
    RandomSource& random;
    ui::MessageBoxes& messages;
    ui::Beeper& beeper;
    ui::SoundPlayer& sound;
    DrillState state;
    std::function<void()> show_title;
    std::function<void()> show_score;
    std::function<void()> end_program;
};
