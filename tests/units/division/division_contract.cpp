#include "drill_contract.h"
#include "frmkeisan.h"

std::optional<DrillScreenContract> division_contract()
{
    return DrillScreenContract{
        .unit = 2,
        .start_pause =
            [](QWidget* window, TestRig&) {
                auto* screen = qobject_cast<frmkeisan*>(window);
                QTest::mouseClick(screen->lbl1[1], Qt::LeftButton);
                QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
            },
    };
}
