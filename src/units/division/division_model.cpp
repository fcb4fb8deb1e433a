#include "division_model.h"
