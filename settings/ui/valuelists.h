#pragma once

#include <cstdint>

class QWidget;

// The value lists of the settings form's combo boxes: shown text and the value
// stored for it (item data). Refilled for the current model and after a
// language change.
namespace ValueLists {

void refill(QWidget* window, uint8_t model);

} // namespace ValueLists
