#include "frm3kakeh.h"

#include "units/unit_screens.h"

void install_column_multiplication_screen(App&) {}
