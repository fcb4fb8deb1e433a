#include "program.h"

#include "records/records_screens.h"
#include "shell/app.h"
#include "shell/title_screen.h"
#include "ui/look.h"
#include "ui/picture_pixels.h"
#include "ui/production_services.h"
#include "units/unit_screens.h"

#include <QApplication>

void install_screens(App& app)
{
    install_title_screen(app);
    install_records_screens(app);
    install_unit_screens(app);
}

int run_program(int argc, char* argv[], const std::function<void(App&)>& started)
{
    // The font system is read on the side while the application connects to the display.
    ui::FontSystemWarmUp fonts;
    QApplication application(argc, argv);
    fonts.wait();
    ui::install_japanese_translations();
    ui::install_program_style();
    QApplication::setWindowIcon(ui::window_icon());
    ui::install_font_faces();

    App app(ui::make_production_services());
    install_screens(app);
    app.start_up();
    if (started) {
        started(app);
    }
    return QApplication::exec();
}
