#include "large_numbers_model.h"
