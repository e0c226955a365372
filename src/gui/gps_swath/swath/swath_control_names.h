// The short names of the swath control styles and clutch types that the
// swath section setup screen shows, and its coverage pattern summary.
#pragma once

#include <cstdint>
#include <string>

#include "config/text/enum_names/enum_name_map.h"

namespace Gui {

extern const veltrin::config::EnumNameMap swath_control_style_names;
extern const veltrin::config::EnumNameMap clutch_type_names;

// The offset word (0 "0", 50 "1/2", 100 "1", else "Custom") and the pattern
// word (" Offset", " | Under", " | Split", " | Over", else empty), as
// "1/2 | Split".
std::string swath_coverage_summary(uint32_t coverage_offset, int32_t coverage_pattern);

}  // namespace Gui
