// The demonstration fields under "Demo Client" / "Demo Farm": the two
// planting demo fields, the Lintrel demo field that configurations of older
// software receive, and the Kalvorn test field of the Kalvorn screens.
// Names are translated; numbers, prescription and boundary names are not.
#pragma once

#include <cstdint>

#include "config/cff/store/cff_store.h"

namespace FieldConfig {

// Lock held: adds each planting demo field ("Good Planting" 01, "Driving
// Fast" 06) that has no live namesake or number in the demo farm.
void add_planting_demo_fields(CffStore& s);

// Lock held: the demo sets a configuration text of that version lacks (see
// demo_sets_for_version). The Lintrel set selects "Demo Field", removes an
// empty default client and retires a live demo field named or numbered
// "RFTest" before the planting demo fields are added.
void add_demo_fields_for_version(CffStore& s, int major, int minor, int patch);

// For the screens: the planting demo fields and a live selection; saves.
int32_t add_demo_fields();

// For the Kalvorn screens: creates the "Kalvorn Test" field, or revives it
// under its old uuid, and selects it. The selection's result (0 without a
// field to select); saves.
int32_t add_kalvorn_demo_field();

}  // namespace FieldConfig
