#pragma once

class App;

// Installs every screen of the program into the hand-over: the title screen, the records screens
// and the drill screens of the units that exist.
void install_screens(App& app);
