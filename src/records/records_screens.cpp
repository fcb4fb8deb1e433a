#include "records_screens.h"

#include "frmtokuten.h"
#include "shell/app.h"

void install_records_screens(App& app)
{
    app.set_score_screen([](App& owner) -> QWidget* { return new frmtokuten(owner); });
}
