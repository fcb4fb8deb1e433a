#include "unit_screens.h"

#include "multiplication/frm3kake.h"
#include "shell/app.h"

void install_unit_screens(App& app)
{
    app.set_drill_screen(0, [](App& owner) -> QWidget* { return new frm3kake(owner); });
}
