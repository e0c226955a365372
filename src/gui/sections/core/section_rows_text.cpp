#include "gui/sections/core/section_rows_text.h"

#include <algorithm>

#include "util/row_list_text.h"

namespace Gui {

int32_t format_section_rows(GString* out, std::span<const int32_t> row_swath_section, uint32_t num_rows,
                            int32_t section) {
  const std::size_t rows = std::min<std::size_t>(num_rows, row_swath_section.size());
  return row_list_text(out, row_swath_section.first(rows), section);
}

}  // namespace Gui
