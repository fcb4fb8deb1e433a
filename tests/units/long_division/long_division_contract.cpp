/*
 * Describes the long division screen to the shared drill contract as unit 4. A round starts on the
 * pupil's side with one-digit quotients, and the shown problem is read back off the page as two
 * texts. An answer, right or wrong, is written through the keypad by answer_one_digit.
 */
#include "drill_contract.h"
#include "long_division_answers.h"

std::optional<DrillScreenContract> long_division_contract()
{
    return DrillScreenContract{
        .unit = 4,
        // The pupil's side, one-digit quotients.
        .start_round = [](QWidget* screen, TestRig&) { click(qobject_cast<frm3warh*>(screen)->lblj[0]); },
        // The dividend's digits from the left, then the divisor.
        .shown_problem =
            [](QWidget* screen) {
                // Places 2 onward of lblmon hold the dividend's digits, and only the visible ones
                // belong to this problem; place 1 holds the divisor.
                auto* drill = qobject_cast<frm3warh*>(screen);
                QString dividend;
                for (std::size_t place = 2; place < drill->lblmon.size(); ++place) {
                    if (drill->lblmon[place]->isVisible()) {
                        dividend += drill->lblmon[place]->text();
                    }
                }
                return QStringList{dividend, drill->lblmon[1]->text()};
            },
        .answer = [](QWidget* screen, TestRig&,
                     bool right) { answer_one_digit(qobject_cast<frm3warh*>(screen), right); },
    };
}
