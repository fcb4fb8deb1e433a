#include "decimals_model.h"
