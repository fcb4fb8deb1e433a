/*
 * Installs the drill screens of six units on the App, one call per unit.
 */
#include "unit_screens.h"

void install_unit_screens(App& app)
{
    install_multiplication_screen(app);
    install_division_screen(app);
    install_column_multiplication_screen(app);
    install_long_division_screen(app);
    install_large_numbers_screen(app);
    install_decimals_screen(app);
}
