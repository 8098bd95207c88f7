#pragma once

#include "controls.h"

namespace lz {

// Keep the amount (编辑框2), hour (编辑框3) and minute (编辑框4) texts in range,
// and step them by one from their spinners. They hold no state: each reads the
// text of its box and may write a new one, whose content-changed event runs the
// box's range rule again before the write returns.

void onAmountTextChanged(Controls& window);
void onHourTextChanged(Controls& window);
void onMinuteTextChanged(Controls& window);

// direction: +1 up, anything else down.
void onAmountStep(Controls& window, int direction);
void onHourStep(Controls& window, int direction);
void onMinuteStep(Controls& window, int direction);

}  // namespace lz
