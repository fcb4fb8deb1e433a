#include "drill_contract.h"

std::optional<DrillScreenContract> long_division_contract()
{
    return std::nullopt;
}
