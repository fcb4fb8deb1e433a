#include "drill_contract.h"

std::optional<DrillScreenContract> large_numbers_contract()
{
    return std::nullopt;
}
