// The validated setters of a field's seeding and sidedress prescriptions and
// of the seeding prescription's attributes by motor and tank. A change to
// the selected field's prescriptions switches its variable-rate modes
// through the store's links once the store's lock is released. Results: the
// save's result, 0 after a refusal with one translated message in *error
// when error is given.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace veltrin::protobuf {
class FieldConfig;
}

namespace FieldConfig {

// Motor index -> the attribute text of each tank, tank 0 first.
using MotorAttributes = std::map<uint32_t, std::vector<std::string>>;

// Sets the live field's seeding prescription: its name (empty: none), its
// attributes (single_attribute for every motor of tank 0, then
// motor_attributes) and its prescription id (null: none). Setting a name
// makes the field's seeding rate automatic, an empty one manual. kDose and
// insecticide prescriptions that no longer match are dropped and reported
// through the flags given. The same name, id and attributes change nothing
// but still save.
int32_t set_field_prescription(const std::string& uuid, const std::string& name, const std::string& single_attribute,
                               const MotorAttributes& motor_attributes, const std::string* prescription_id,
                               std::string* error, bool* kdose_removed, bool* insecticide_removed);
int32_t clear_field_prescription(const std::string& uuid, std::string* error);

// Clears the selected field's seeding prescription when it came from the
// companion application's prescription service.
void clear_selected_field_s_prescription();

// Puts the selected field's seeding prescription on it again, unchanged:
// its liquid prescriptions are checked against it again and its modes told
// again. 1 without a prescription, else the save's result.
int32_t refresh_selected_field_prescription();

// One motor's attribute on one tank of a field the caller holds (motor 0 to
// 9, tank 0 or 1, at most four distinct attributes).
bool set_field_prescription_attribute(veltrin::protobuf::FieldConfig* field, uint32_t motor, uint32_t tank,
                                      const std::string& text, std::string* error);
// One attribute for every motor of tank 0.
bool set_field_single_attribute(veltrin::protobuf::FieldConfig* field, const std::string& text, std::string* error);

// Sets the live field's sidedress prescription; removing it from the
// selected field makes the sidedress rate manual.
int32_t set_field_sidedress_prescription(const std::string& uuid, const std::string& name, const std::string& attribute,
                                         std::string* error);

}  // namespace FieldConfig
