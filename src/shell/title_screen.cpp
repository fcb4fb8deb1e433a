/*
 * Registers a factory that builds a new title screen inside the given window.
 */
#include "title_screen.h"

#include "app.h"
#include "frmhyosi.h"

void install_title_screen(App& app)
{
    app.set_title_screen([](App& owner, QWidget* window) -> QWidget* { return new frmhyosi(owner, window); });
}
