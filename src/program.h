#pragma once

#include <functional>

class App;

// Installs every screen of the program into the hand-over: the title screen, the records screens
// and the drill screens of the units that exist.
void install_screens(App& app);

// The program from its first line to its last: the application, the production services, every
// screen, the title screen, the event loop. `started` runs once the title screen has been asked
// for (the benchmark hooks in there); the program itself passes nothing.
int run_program(int argc, char* argv[], const std::function<void(App&)>& started = {});
