#include "frmkeisan.h"

#include "units/unit_screens.h"

void install_division_screen(App&) {}
