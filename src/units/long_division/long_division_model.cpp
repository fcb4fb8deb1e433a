#include "long_division_model.h"
