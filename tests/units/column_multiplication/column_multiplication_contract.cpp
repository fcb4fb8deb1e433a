/*
 * Supplies the shared drill-screen contract for the column multiplication screen. It uses unit 1
 * and starts a round by tapping the first lbl3 label. It reads the shown problem back from the
 * visible lblmon labels and writes answers through the answer helpers.
 */
#include "column_multiplication_answers.h"
#include "drill_contract.h"

std::optional<DrillScreenContract> column_multiplication_contract()
{
    return DrillScreenContract{
        .unit = 1,
        .start_round = [](QWidget* screen, TestRig&) { tap(qobject_cast<frm3kakeh*>(screen)->lbl3[0]); },
        // The multiplicand's row over the multiplier's, each read from its left.
        .shown_problem =
            [](QWidget* screen) {
                // The contract hands over a plain QWidget, so the screen is cast back to frm3kakeh
                // to reach its labels.
                auto* drill = qobject_cast<frm3kakeh*>(screen);
                QStringList numbers;
                for (const int ones : {digit_place::multiplicand_ones, digit_place::multiplier_ones}) {
                    QString number;
                    // The multiplicand's and multiplier's places are each read from ones + 2 down
                    // to ones, so digits come out leftmost first. Hidden labels are skipped, so a
                    // two-digit 73 reads "73" with no blank for its hundreds.
                    for (int place = ones + 2; place >= ones; --place) {
                        if (drill->lblmon[static_cast<std::size_t>(place)]->isVisible()) {
                            number += drill->lblmon[static_cast<std::size_t>(place)]->text();
                        }
                    }
                    numbers << number;
                }
                return numbers;
            },
        .answer = [](QWidget* screen, TestRig& rig,
                     bool right) { answer(qobject_cast<frm3kakeh*>(screen), rig, right); },
    };
}
