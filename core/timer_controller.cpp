#include "timer_controller.h"
