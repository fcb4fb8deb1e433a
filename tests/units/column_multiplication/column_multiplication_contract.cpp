#include "drill_contract.h"
#include "frm3kakeh.h"

std::optional<DrillScreenContract> column_multiplication_contract()
{
    return DrillScreenContract{
        .unit = 1,
        .start_pause =
            [](QWidget* window, TestRig&) {
                auto* screen = qobject_cast<frm3kakeh*>(window);
                QTest::mouseClick(screen->lbl3[0], Qt::LeftButton);
                QTest::mouseClick(screen->lbl1[6], Qt::LeftButton);
                QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
            },
    };
}
