// The rows of a swath section as the section panels show them.
#pragma once

#include <glib.h>

#include <cstdint>
#include <span>

namespace Gui {

// Replaces out with the rows r below both num_rows and the size of
// row_swath_section whose entry is section, counted from 1 and folded into
// runs ("1-4, 7, 9-10"); returns how many rows matched. A null out yields 0.
int32_t format_section_rows(GString* out, std::span<const int32_t> row_swath_section, uint32_t num_rows,
                            int32_t section);

}  // namespace Gui
