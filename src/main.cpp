/*
 * Sets up the Qt application, translations, icon and fonts before building App, then installs the
 * screens, starts up and runs the event loop.
 */
#include "program.h"
#include "shell/app.h"
#include "ui/look.h"
#include "ui/production_services.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ui::install_japanese_translations();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/icon.svg")));
    ui::install_font_faces();

    App app(ui::make_production_services());
    install_screens(app);
    app.start_up();
    return QApplication::exec();
}
