#pragma once

#include "test_services.h"

#include <functional>
#include <optional>

// What the contract test over every drill screen needs to know of one screen that it cannot read
// from the screen's rules row: how to bring it, freshly opened, into the pause of a judged check.
// Each unit's test folder defines its row; a unit without a screen has none.
struct DrillScreenContract {
    int unit = 0; // a row of the title screen's list that opens the screen
    std::function<void(QWidget* screen, TestRig& rig)> start_pause;
};

std::optional<DrillScreenContract> multiplication_contract();
std::optional<DrillScreenContract> division_contract();
std::optional<DrillScreenContract> column_multiplication_contract();
std::optional<DrillScreenContract> long_division_contract();
std::optional<DrillScreenContract> large_numbers_contract();
std::optional<DrillScreenContract> decimals_contract();
