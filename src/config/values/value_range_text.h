// The operator's message for a refused value: "Error setting the <label>."
// and, when the range is real, the range in the display's unit system.
#pragma once

#include <string>

// Nothing when text is null. max <= min gives the label sentence alone.
// On a metric display both limits are multiplied by metric_factor and the
// metric label is named; a null label names no unit.
void value_range_error_text(std::string* text, int decimals, double minimum, const char* label, double maximum,
                            double metric_factor, const char* imperial_unit, const char* metric_unit);
