#include "records_screens.h"

#include "frmkekka.h"
#include "frmsiyousya.h"
#include "frmtokuten.h"
#include "shell/app.h"

void install_records_screens(App& app)
{
    app.set_score_screen([](App& owner, QWidget* window) -> QWidget* { return new frmtokuten(owner, window); });
    // Both dialogs are modal over the screen that opens them, and delete themselves when closed.
    app.set_roster([](App& owner, QWidget* over) { (new frmsiyousya(owner, over))->show(); });
    app.set_grade_book([](App& owner, QWidget* over) { (new frmkekka(owner, over, false))->show_book(); });
}
