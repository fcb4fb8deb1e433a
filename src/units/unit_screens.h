#pragma once

class App;

// Installs the drill screen of every unit, by the rows of the title screen's list that its rules
// row names; a row without a screen beeps.
void install_unit_screens(App& app);
