#include "menu_shortcuts.h"
