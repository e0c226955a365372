// The canonical order of the client/farm/field tree and the unique name
// derived from a field's name. Callers hold CffStore::lock.
#pragma once

#include <string>

#include "config/cff/store/cff_store.h"

namespace FieldConfig {

// Sorts clients and farms by name and fields by name, number value and
// number text, byte-wise and stable. Afterwards the first field flagged
// selected in that order is the selected position (later flags are
// cleared) and the field with the target uuid (null: the current field's)
// the current one; a position left without a field becomes {0, 0, 0}.
void sort(CffStore& s, const std::string* target_uuid);

// unique_name from name: letters and digits kept, the rest blanked, the
// ends trimmed, inner blanks turned into underscores.
void update_unique_name(pb::FieldConfig* field);

// The decimal value of a field number: leading blanks and sign, then
// digits; 0 without digits; saturated at the 64-bit limits.
int64_t number_value(const std::string& number);

}  // namespace FieldConfig
