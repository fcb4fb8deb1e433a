#include "drill_contract.h"

std::optional<DrillScreenContract> division_contract()
{
    return std::nullopt;
}
