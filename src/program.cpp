#include "program.h"

#include "records/records_screens.h"
#include "shell/title_screen.h"
#include "units/unit_screens.h"

void install_screens(App& app)
{
    install_title_screen(app);
    install_records_screens(app);
    install_unit_screens(app);
}
