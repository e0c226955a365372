// What the hidden Kalvorn setup screen shows its settings and rows with:
// the names of the response and row control modes, the row test of a row
// selection and the list of the set rows of a row mask ("1-3, 5, 7-8").
#pragma once

#include <glib.h>

#include <cstdint>
#include <map>

#include "i18n/text_spec.h"

namespace Gui {

// By the configuration's enumeration value; translated when shown.
extern const std::map<int32_t, TextSpec> kalvorn_response_mode_names;
extern const std::map<int32_t, TextSpec> kalvorn_row_control_mode_names;

// The name of `value` in `names`, "Unknown" without an entry.
TextSpec kalvorn_mode_name(const std::map<int32_t, TextSpec>& names, int32_t value);

// Bit i of the mask stands for row i + 1.
struct RowSelection {
  uint64_t mask = 0;
  int32_t selecting_value = 1;  // 1: rows whose bit is set; 0: rows whose bit is clear
  int32_t exclude = 0;          // not 0: no row
};

// Bit `index` (from 0; 64 and above read as 0) equals the selecting value
// and the selection does not exclude every row.
bool row_bit_matches(const RowSelection& selection, int index);

// Empties text, then lists rows 1..row_count whose bit is set; returns how
// many it listed.
int32_t format_set_rows(GString* text, int row_count, uint64_t mask);

}  // namespace Gui
