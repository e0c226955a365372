// Seeding and sidedress prescriptions of a field and the seeding
// prescription's attributes.
#include "config/cff/field_setters/cff_prescription_setters.h"

#include "config/cff/prescriptions/cff_attributes.h"
#include "config/cff/field_setters/cff_field_edit.h"
#include "config/cff/operations/cff_operator_text.h"
#include "config/cff/prescriptions/cff_prescriptions.h"
#include "config/cff/prescriptions/field_event_text.h"
#include "config/field_data/gps_position.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace FieldConfig {
namespace {

constexpr int32_t kServicePrescriptionReplacedEvent = 103;

const char kPrescriptionNameLabel[] = "prescription, check that the prescription name is less than 63 characters";
const char kAttributeLabel[] =
    "selected prescription attribute, check that the attribute name is less than 63 characters";

void log_prescription_call(const char* setter, const std::string& name) {
  if (opt::d_vtlml || opt::d_shapefile) debug_printf(DLOG_TS "%s(%s)\n", get_current_time_us(), setter, name.c_str());
}

bool same_attributes(const pb::FieldConfig& a, const pb::FieldConfig& b) {
  if (a.prescription_attribute_size() != b.prescription_attribute_size()) return false;
  for (int entry = 0; entry < a.prescription_attribute_size(); ++entry) {
    const auto& tanks_a = a.prescription_attribute(entry).tank();
    const auto& tanks_b = b.prescription_attribute(entry).tank();
    if (tanks_a.size() != tanks_b.size()) return false;
    for (int tank = 0; tank < tanks_a.size(); ++tank) {
      if (tanks_a[tank].motor_mask() != tanks_b[tank].motor_mask() ||
          tanks_a[tank].attribute() != tanks_b[tank].attribute()) {
        return false;
      }
    }
  }
  return true;
}

// The attributes of a prescription on a field of their own.
bool build_attributes(const std::string& single_attribute, const MotorAttributes& motor_attributes,
                      pb::FieldConfig* scratch, std::string* error) {
  if (!set_field_single_attribute(scratch, single_attribute, error)) return false;
  for (const auto& [motor, tanks] : motor_attributes) {
    for (std::size_t tank = 0; tank < tanks.size(); ++tank) {
      if (!set_field_prescription_attribute(scratch, motor, static_cast<uint32_t>(tank), tanks[tank], error)) {
        return false;
      }
    }
  }
  return true;
}

// What set_field_prescription changed, for the work after the lock.
struct SeedingChange {
  bool changed = false;
  PrescriptionModeChange liquid_modes;
};

// Puts the prescription with the attributes' entries on the field and
// drops the liquid prescriptions that no longer match it.
void put_seeding_prescription(FieldEdit& edit, const std::string& name, const pb::FieldConfig& attributes,
                              const std::string& prescription_id, SeedingChange* change) {
  pb::FieldConfig* field = edit.field();
  field->set_fendrix_rx_id(prescription_id);
  field->set_prescription_name(name);
  *field->mutable_prescription_attribute() = attributes.prescription_attribute();
  field->mutable_planter()->set_seeding_vr_mode(
      static_cast<pb::FieldConfig::Planter::VRMode>(name.empty() ? kRateModeManual : kRateModeAutomatic));
  edit.changed(true);
  const int64_t now = now_seconds();
  drop_mismatched_kdose_prescription(edit.store(), field, now, &change->liquid_modes.kdose_mode);
  drop_mismatched_insecticide_prescription(edit.store(), field, now, &change->liquid_modes.insecticide_mode);
  edit.announce(true);
  change->changed = true;
}

// The checks and the change of set_field_prescription under the lock.
int32_t change_seeding_prescription(FieldEdit& edit, const std::string& name, const std::string& single_attribute,
                                    const MotorAttributes& motor_attributes, const std::string& prescription_id,
                                    std::string* error, SeedingChange* change) {
  if (!is_checked_prescription_text(prescription_id, kPrescriptionIdMaxLength)) return 0;
  if (!is_checked_prescription_text(name, kPrescriptionTextMaxLength)) {
    return refuse_value(error, kPrescriptionNameLabel);
  }
  pb::FieldConfig scratch;
  if (!build_attributes(single_attribute, motor_attributes, &scratch, error)) return 0;
  const pb::FieldConfig* field = edit.field();
  if (same_attributes(scratch, *field) && field->fendrix_rx_id() == prescription_id &&
      field->prescription_name() == name) {
    return 1;
  }
  put_seeding_prescription(edit, name, scratch, prescription_id, change);
  return 1;
}

// The seeding mode and any switched liquid mode told through the outbox.
void tell_seeding_change(FieldEdit& edit, int32_t seeding_mode, const SeedingChange& change) {
  std::vector<std::function<void(CffLinks&)>>& outbox = edit.store().outbox;
  PrescriptionModeChange seeding;
  seeding.seeding_mode = seeding_mode;
  outbox.push_back([seeding](CffLinks& links) { links.prescription_modes_changed(seeding); });
  const PrescriptionModeChange liquid = change.liquid_modes;
  if (liquid.switches_any()) {
    outbox.push_back([liquid](CffLinks& links) { links.prescription_modes_changed(liquid); });
  }
}

}  // namespace

int32_t set_field_prescription(const std::string& uuid, const std::string& name, const std::string& single_attribute,
                               const MotorAttributes& motor_attributes, const std::string* prescription_id,
                               std::string* error, bool* kdose_removed, bool* insecticide_removed) {
  const GpsMonitorPosition position = gps_monitor_last_position();
  const int32_t mode = name.empty() ? kRateModeManual : kRateModeAutomatic;
  FieldEdit edit(&uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return refuse(error, "Error locating the specified field.");
  log_prescription_call("set_field_prescription", name);
  const pb::FieldConfig before = *field;
  SeedingChange change;
  const int32_t result =
      change_seeding_prescription(edit, name, single_attribute, motor_attributes,
                                  prescription_id != nullptr ? *prescription_id : std::string(), error, &change);
  if (kdose_removed != nullptr) *kdose_removed = change.liquid_modes.kdose_mode != kRateModeUnchanged;
  if (insecticide_removed != nullptr) *insecticide_removed = change.liquid_modes.insecticide_mode != kRateModeUnchanged;
  log_prescription_attributes(*field);
  if (change.changed && edit.index() == edit.store().selected) {
    tell_seeding_change(edit, mode, change);
    if (has_s_prescription(before.prescription_name()) && !has_s_prescription(name)) {
      const std::string text = field_event_text(before, position.first, position.second);
      edit.store().outbox.push_back(
          [text](CffLinks& links) { links.post_system_event(kServicePrescriptionReplacedEvent, text); });
    }
  }
  return result == 1 ? edit.save() : 0;
}

int32_t refresh_selected_field_prescription() {
  FieldEdit edit(nullptr);
  const pb::FieldConfig* field = edit.field();
  if (field == nullptr || field->prescription_name().empty()) return 1;
  log_prescription_call("refresh_field_prescription", field->prescription_name());
  const pb::FieldConfig kept = *field;
  SeedingChange change;
  put_seeding_prescription(edit, kept.prescription_name(), kept, kept.fendrix_rx_id(), &change);
  log_prescription_attributes(*edit.field());
  tell_seeding_change(edit, kRateModeAutomatic, change);
  return edit.save();
}

int32_t clear_field_prescription(const std::string& uuid, std::string* error) {
  return set_field_prescription(uuid, std::string(), std::string(), MotorAttributes(), nullptr, error, nullptr,
                                nullptr);
}

void clear_selected_field_s_prescription() {
  std::string uuid;
  {
    CffStore& s = cff_store();
    StoreLock lock(s);
    const pb::FieldConfig* field = selected_field(s);
    if (field == nullptr || !has_s_prescription(field->prescription_name())) return;
    uuid = field->uuid();
  }
  clear_field_prescription(uuid, nullptr);
}

bool set_field_prescription_attribute(pb::FieldConfig* field, uint32_t motor, uint32_t tank, const std::string& text,
                                      std::string* error) {
  const char* refusal = nullptr;
  bool no_slot = false;
  if (motor > kMaxPrescriptionMotor) {
    refusal = "An invalid motor was specified.";
  } else if (tank > kMaxPrescriptionTank) {
    refusal = "An invalid tank was specified.";
  } else if (!is_checked_prescription_text(text, kPrescriptionTextMaxLength)) {
    refuse_value(error, kAttributeLabel);
    return false;
  } else if (!set_prescription_attribute(field, motor, tank, &text, &no_slot) && no_slot) {
    refusal = "No more attributes may be assigned. Only 4 unique attributes may be assigned at one time.";
  }
  if (refusal == nullptr) return true;
  refuse(error, refusal);
  return false;
}

bool set_field_single_attribute(pb::FieldConfig* field, const std::string& text, std::string* error) {
  if (!is_checked_prescription_text(text, kPrescriptionTextMaxLength)) {
    refuse_value(error, kAttributeLabel);
    return false;
  }
  return set_single_attribute(field, text);
}

int32_t set_field_sidedress_prescription(const std::string& uuid, const std::string& name, const std::string& attribute,
                                         std::string* error) {
  FieldEdit edit(&uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return refuse(error, "Error locating the specified field.");
  if (!is_checked_prescription_text(name, kPrescriptionTextMaxLength)) {
    return refuse_value(error, kPrescriptionNameLabel);
  }
  if (!is_checked_prescription_text(attribute, kPrescriptionTextMaxLength)) {
    return refuse_value(error, "prescription, check that the prescription attribute is less than 63 characters");
  }
  log_prescription_call("set_field_sidedress_prescription", name);
  field->set_sidedress_prescription_name(name);
  field->set_sidedress_prescription_attribute(attribute);
  edit.changed(true);
  edit.announce(true);
  if (name.empty() && edit.index() == edit.store().selected) {
    PrescriptionModeChange sidedress;
    sidedress.sidedress_mode = kRateModeManual;
    edit.store().outbox.push_back([sidedress](CffLinks& links) { links.prescription_modes_changed(sidedress); });
  }
  return edit.save();
}

}  // namespace FieldConfig
