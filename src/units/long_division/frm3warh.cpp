#include "frm3warh.h"

#include "units/unit_screens.h"

void install_long_division_screen(App&) {}
