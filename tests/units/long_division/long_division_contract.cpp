#include "drill_contract.h"
#include "frm3warh.h"

std::optional<DrillScreenContract> long_division_contract()
{
    return DrillScreenContract{
        .unit = 4,
        .start_pause =
            [](QWidget* window, TestRig&) {
                auto* screen = qobject_cast<frm3warh*>(window);
                // The pupil's side, one-digit quotients: the first digit goes into the quotient.
                QTest::mouseClick(screen->lblj[0], Qt::LeftButton);
                QTest::mouseClick(screen->lbl1[1], Qt::LeftButton);
                QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
            },
    };
}
