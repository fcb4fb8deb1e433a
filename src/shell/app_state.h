#pragma once

#include <QString>

#include <cstdint>

// The one record that all screens share for the whole run. Booleans hold 0 (false) and -1 (true);
// sound_off and input_gate are flags holding 0 or 1. Everything starts at zero or empty; start-up
// sets nothing but seiseki_siyou.
struct AppState {
    std::int16_t from_drill = 0;
    std::int16_t correct_count = 0;
    std::int16_t seiseki_siyou = 0;
    QString unit_name;
    std::int16_t record_count = 0;
    QString learner_name;
    std::int32_t divisor_max = 0;
    std::int32_t divisor_min = 0;
    QString op_sign;
    std::int16_t personal_records = 0;
    std::int16_t unit_choice = 0;
    std::int16_t unit_index = 0;
    std::int16_t font_scale = 0;
    std::int16_t sound_off = 0;
    std::int16_t input_gate = 0;
};

constexpr std::int16_t vb_true = -1;
constexpr std::int16_t vb_false = 0;

constexpr std::int16_t to_vb(bool value)
{
    return value ? vb_true : vb_false;
}

// The unit list of the title screen; a row index is the unit index used throughout the program.
inline constexpr int unit_count = 8;
const QString& unit_title(int unit_index);
