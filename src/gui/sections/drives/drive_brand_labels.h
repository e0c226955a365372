// The short label of each drive brand, shown by the drive motor panels.
#pragma once

#include <cstdint>
#include <map>

#include "i18n/text_spec.h"

namespace Gui {

// Keyed by the values of the drive section's brand enumeration.
const std::map<int32_t, TextSpec>& drive_brand_labels();

// The brand's label, or "Unknown" for a brand not in the table.
TextSpec drive_brand_label(int32_t brand);

}  // namespace Gui
