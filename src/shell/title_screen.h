#pragma once

class App;

// Makes the title screen the one that start-up and the leave items show.
void install_title_screen(App& app);
