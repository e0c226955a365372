// The selected field: selecting by uuid (carrying liquid products over),
// deselecting, and making sure a live field is selected, creating a
// default client, farm and field when none exists. Callers hold
// CffStore::lock.
#pragma once

#include <cstdint>
#include <string>

#include "config/cff/store/cff_store.h"

namespace FieldConfig {

// Out flags may be null. False when no live field has the uuid.
bool select_field(CffStore& s, const std::string& uuid, bool* changed, bool* has_seed_prescription,
                  bool* has_kdose_prescription, bool* has_insecticide_prescription);
void deselect_field(CffStore& s);

// preferred: field index to start at in the selected farm. The names are
// those given to a client, farm and field (stem and number) it creates.
void ensure_selected_field(CffStore& s, int32_t preferred, int64_t time, bool* changed,
                           const std::string& default_client, const std::string& default_farm,
                           const std::string& stem);

}  // namespace FieldConfig
