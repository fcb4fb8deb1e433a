#include "drill_contract.h"

std::optional<DrillScreenContract> column_multiplication_contract()
{
    return std::nullopt;
}
