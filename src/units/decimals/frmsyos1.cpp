#include "frmsyos1.h"

#include "units/unit_screens.h"

void install_decimals_screen(App&) {}
