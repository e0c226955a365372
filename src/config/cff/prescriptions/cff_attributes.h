// Which attribute of a field's seed prescription each drive motor follows,
// per tank: at most four distinct attributes at a time, motors as bits of
// each tank's motor_mask. Works on one field; callers hold CffStore::lock
// when the field belongs to the store.
#pragma once

#include <string>

namespace veltrin::protobuf {
class FieldConfig;
class FieldConfig_PrescriptionAttribute;
}  // namespace veltrin::protobuf

namespace FieldConfig {

constexpr unsigned kMaxPrescriptionMotor = 9;
constexpr unsigned kMaxPrescriptionTank = 1;
constexpr int kPrescriptionAttributeSlots = 4;

// Null or empty text takes the motor off the tank. False for a motor above
// 9 or a tank above 1 (field unchanged), or when four other attributes are
// in use for the tank (no_slot set; the motor then has none on that tank).
bool set_prescription_attribute(veltrin::protobuf::FieldConfig* field, unsigned motor, unsigned tank,
                                const std::string* text, bool* no_slot);

std::string prescription_attribute_for_tank(const veltrin::protobuf::FieldConfig& field, unsigned motor,
                                            unsigned tank);
std::string tank_attribute(const veltrin::protobuf::FieldConfig& field, unsigned tank);
bool attribute_is_empty(const veltrin::protobuf::FieldConfig_PrescriptionAttribute& entry);

// Older files: one attribute for all ten motors of tank 0.
bool set_single_attribute(veltrin::protobuf::FieldConfig* field, const std::string& text);

}  // namespace FieldConfig
