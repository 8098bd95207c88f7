#include "conversions.h"
