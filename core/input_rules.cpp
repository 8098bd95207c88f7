#include "input_rules.h"
