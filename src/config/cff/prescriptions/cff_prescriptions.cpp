/*
 * Keeps a field's kDose and insecticide prescriptions consistent with its seeding prescription,
 * and checks and logs prescription data. The two drop functions test the stored name with the
 * matching rule function and, on a mismatch, clear it and share drop_changed for the bookkeeping.
 * The insecticide rule also looks at the kDose name, so a change to either of the other two names
 * can make an insecticide prescription invalid.
 */
#include "config/cff/prescriptions/cff_prescriptions.h"

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/prescriptions/cff_attributes.h"
#include "config/cff/operations/cff_merge.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/config_text_check.h"

namespace FieldConfig {
namespace {

// The steps common to both drops, run after the name and attribute are cleared so that the field
// is recorded in its new state.
void drop_changed(CffStore& s, pb::FieldConfig* field, int64_t now, int32_t* mode) {
  mark_field_changed(s, field, now, true);
  mark_views_dirty(s);
  *mode = kRateModeManual;
}

// Writes the highest motor first: mask 5 gives seven "0 " and then "1 0 1 ", with a trailing
// space.
std::string motor_mask_text(uint32_t mask) {
  std::string text;
  for (int motor = static_cast<int>(kMaxPrescriptionMotor); motor >= 0; --motor) {
    text += (mask >> motor) & 1U ? "1 " : "0 ";
  }
  return text;
}

}  // namespace

bool is_checked_prescription_text(const std::string& text, std::size_t max_length) {
  // The check gets a C string and would stop at the first NUL, leaving whatever follows it
  // unchecked; hence the search beforehand.
  return text.find('\0') == std::string::npos && is_checked_config_text(text.c_str(), max_length);
}

bool has_s_prescription(const std::string& prescription_name) { return prescription_name.starts_with("S/"); }

bool kdose_prescription_is_allowed(const pb::FieldConfig& field, const std::string& name) {
  return name.empty() || field.prescription_name().empty() || name == field.prescription_name();
}

bool insecticide_prescription_is_allowed(const pb::FieldConfig& field, const std::string& name) {
  if (name.empty()) return true;
  // With seeding "A" and no kDose name, "A" passes and "B" fails here. With no seeding name, the
  // kDose name alone decides below.
  if (!field.prescription_name().empty() && name != field.prescription_name()) return false;
  return field.kdose_prescription_name().empty() || name == field.kdose_prescription_name();
}

bool drop_mismatched_kdose_prescription(CffStore& s, pb::FieldConfig* field, int64_t now, int32_t* mode) {
  if (field->kdose_prescription_name().empty() ||
      kdose_prescription_is_allowed(*field, field->kdose_prescription_name())) {
    // Having no prescription counts as obeying the rule, so neither the field nor *mode is
    // touched.
    return true;
  }
  field->clear_kdose_prescription_name();
  field->clear_kdose_prescription_attribute();
  drop_changed(s, field, now, mode);
  return false;
}

bool drop_mismatched_insecticide_prescription(CffStore& s, pb::FieldConfig* field, int64_t now, int32_t* mode) {
  if (field->insecticide_prescription_name().empty() ||
      insecticide_prescription_is_allowed(*field, field->insecticide_prescription_name())) {
    return true;
  }
  field->clear_insecticide_prescription_name();
  field->clear_insecticide_prescription_attribute();
  drop_changed(s, field, now, mode);
  return false;
}

void log_prescription_attributes(const pb::FieldConfig& field) {
  for (int entry = 0; entry < field.prescription_attribute_size(); ++entry) {
    const pb::FieldConfig_PrescriptionAttribute& attribute = field.prescription_attribute(entry);
    for (int tank = 0; tank < attribute.tank_size(); ++tank) {
      const std::string mask =
          motor_mask_text(attribute.tank(tank).motor_mask()) + " attribute=" + attribute.tank(tank).attribute();
      // Entries are numbered from 1 in the log, tanks from 0.
      debug_printf(DLOG_TS "Prescription Attribute %d: tank=%d mask=%s\n", get_current_time_us(), entry + 1, tank,
                   mask.c_str());
    }
  }
}

}  // namespace FieldConfig
