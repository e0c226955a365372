// The variable-rate modes and manual rates of the selected field: handed to
// data processing as variable-rate commands and kept as the planter
// configuration's saved modes through change sets (whose refusals are
// dropped). Called on the caller's thread with the store's lock free.
#pragma once

#include <cstdint>

struct FieldRateSettings;

namespace FieldConfig {
struct PrescriptionModeChange;
}

// The rate settings of a newly selected field: the seeding mode (automatic
// only when the field has a seeding prescription; outside the Lintrel
// liquid coverage mode a stored mode of the field counts and a manual
// population is sent), the kDose and insecticide modes and manual rates,
// a fresh start of the field-map compressor, and down-force logging of all
// values when asked.
void apply_field_rate_settings(const FieldRateSettings& settings);

// The kDose or insecticide rate mode; anything but automatic or manual does
// nothing.
void apply_kdose_vr_mode(int32_t mode);
void apply_insecticide_vr_mode(int32_t mode);

// The modes a prescription change of the selected field switched.
void apply_prescription_mode_change(const FieldConfig::PrescriptionModeChange& change);
