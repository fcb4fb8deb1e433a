#pragma once

class App;

// Installs the drill screen of every unit that has one, by its rows of the title screen's list.
void install_unit_screens(App& app);

// Each unit's screen installs itself for the rows that open it; a unit still without a screen
// installs nothing, and its row beeps.
void install_multiplication_screen(App& app);
void install_division_screen(App& app);
void install_column_multiplication_screen(App& app);
void install_long_division_screen(App& app);
void install_large_numbers_screen(App& app);
void install_decimals_screen(App& app);
