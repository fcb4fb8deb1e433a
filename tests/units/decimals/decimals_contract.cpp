#include "drill_contract.h"

std::optional<DrillScreenContract> decimals_contract()
{
    return std::nullopt;
}
