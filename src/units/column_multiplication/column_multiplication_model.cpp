#include "column_multiplication_model.h"
