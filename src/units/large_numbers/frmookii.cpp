#include "frmookii.h"

#include "units/unit_screens.h"

void install_large_numbers_screen(App&) {}
