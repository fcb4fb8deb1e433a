#pragma once

#include "test_services.h"

#include <functional>
#include <optional>

// What the contract test over every drill screen needs to know of one screen that it cannot read
// from the screen's rules row: how a pupil answers its problems. Each unit's test folder defines its
// row; a unit without a screen has none.
struct DrillScreenContract {
    int unit = 0; // a row of the title screen's list that opens the screen
    // From the freshly opened screen to its first problem, where a kind or a mode is chosen first.
    std::function<void(QWidget* screen, TestRig& rig)> start_round;
    // Answers the problem on show, right or wrong, and checks it.
    std::function<void(QWidget* screen, TestRig& rig, bool right)> answer;
    // After the tenth problem's pause: what the pupil does in a closing step that waits for them.
    std::function<void(QWidget* screen, TestRig& rig)> close_round;
};

std::optional<DrillScreenContract> multiplication_contract();
std::optional<DrillScreenContract> division_contract();
std::optional<DrillScreenContract> column_multiplication_contract();
std::optional<DrillScreenContract> long_division_contract();
std::optional<DrillScreenContract> large_numbers_contract();
std::optional<DrillScreenContract> decimals_contract();
