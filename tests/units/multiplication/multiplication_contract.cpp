#include "drill_contract.h"
#include "frm3kake.h"

std::optional<DrillScreenContract> multiplication_contract()
{
    return DrillScreenContract{
        .unit = 0,
        .start_pause =
            [](QWidget* window, TestRig&) {
                auto* screen = qobject_cast<frm3kake*>(window);
                QTest::mouseClick(screen->lbl1[1], Qt::LeftButton);
                QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
            },
    };
}
