#pragma once

class App;

// Installs the drill screen of every unit that has one, by its row of the title screen's list.
void install_unit_screens(App& app);
