#pragma once

#include "test_services.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What the contract test over every drill screen needs to know of one screen that it cannot read
// from the screen's rules row: how a pupil answers its problems. Each unit's test folder defines its
// row; a unit without a screen has none.
struct DrillScreenContract {
    int unit = 0; // a row of the title screen's list that opens the screen
    // From the freshly opened screen to its first problem, where a kind or a mode is chosen first.
    std::function<void(QWidget* screen, TestRig& rig)> start_round;
    // The problem on show as the pupil sees it: its numbers (or words), in the order they are read.
    std::function<QStringList(QWidget* screen)> shown_problem;
    // Answers the problem on show, right or wrong, and checks it.
    std::function<void(QWidget* screen, TestRig& rig, bool right)> answer;
    // After the tenth problem's pause: what the pupil does in a closing step that waits for them.
    std::function<void(QWidget* screen, TestRig& rig)> close_round;
};

// Every unit folder's row, as the build finds them: <unit>_contract() in <unit>_contract.cpp.
using ContractRow = std::optional<DrillScreenContract> (*)();
std::vector<ContractRow> contract_rows();
