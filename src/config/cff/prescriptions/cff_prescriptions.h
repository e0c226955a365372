// The rules that bind a field's kDose and insecticide prescriptions to its
// seeding prescription, the limits of prescription texts, the prescription
// service's "S/" names, the rate modes a prescription change hands on, and
// the log of a field's prescription attributes. Callers hold CffStore::lock
// when the field belongs to the store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/cff/store/cff_store.h"

namespace FieldConfig {

inline constexpr int32_t kRateModeUnchanged = -1;
inline constexpr int32_t kRateModeAutomatic = 2;
inline constexpr int32_t kRateModeManual = 3;

// The longest prescription, boundary and attribute names, and the longest
// prescription id.
inline constexpr std::size_t kPrescriptionTextMaxLength = 63;
inline constexpr std::size_t kPrescriptionIdMaxLength = 36;

// The configuration text check of a text that holds no NUL byte.
bool is_checked_prescription_text(const std::string& text, std::size_t max_length);

// True for kRateModeAutomatic and kRateModeManual.
inline bool is_vr_mode(int32_t mode) { return mode == kRateModeAutomatic || mode == kRateModeManual; }

// The variable-rate modes a prescription setter switches for the selected
// field, handed on once the store's lock is released; kRateModeUnchanged
// leaves a rate as it is.
struct PrescriptionModeChange {
  int32_t seeding_mode = kRateModeUnchanged;    // every seeding and liquid rate
  int32_t sidedress_mode = kRateModeUnchanged;  // the sidedress rate
  int32_t kdose_mode = kRateModeUnchanged;
  int32_t insecticide_mode = kRateModeUnchanged;

  bool switches_any() const {
    return is_vr_mode(seeding_mode) || is_vr_mode(sidedress_mode) || is_vr_mode(kdose_mode) ||
           is_vr_mode(insecticide_mode);
  }
};

// A name of at least two characters beginning "S/": delivered by the
// companion application's prescription service.
bool has_s_prescription(const std::string& prescription_name);

// An empty name is always allowed; a kDose name must equal a set seeding
// prescription; an insecticide name must equal a set seeding prescription
// and a set kDose prescription.
bool kdose_prescription_is_allowed(const pb::FieldConfig& field, const std::string& name);
bool insecticide_prescription_is_allowed(const pb::FieldConfig& field, const std::string& name);

// When the field's prescription no longer obeys its rule it is cleared with
// its attributes, the field stamped with now and recorded, both views
// marked, *mode set to manual and false returned; true otherwise (nothing
// changed, *mode untouched).
bool drop_mismatched_kdose_prescription(CffStore& s, pb::FieldConfig* field, int64_t now, int32_t* mode);
bool drop_mismatched_insecticide_prescription(CffStore& s, pb::FieldConfig* field, int64_t now, int32_t* mode);

// One debug-log line per tank of each seeding prescription attribute: the
// motor mask as "1 "/"0 " for motors 9 down to 0 and the attribute text.
void log_prescription_attributes(const pb::FieldConfig& field);

}  // namespace FieldConfig
