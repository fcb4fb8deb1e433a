#include "drill_contract.h"
#include "frmsyos1.h"

std::optional<DrillScreenContract> decimals_contract()
{
    return DrillScreenContract{
        .unit = 6,
        .start_pause =
            [](QWidget* window, TestRig&) {
                auto* screen = qobject_cast<frmsyos1*>(window);
                QTest::mouseClick(screen->lbl1[2], Qt::LeftButton);
                QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
            },
    };
}
