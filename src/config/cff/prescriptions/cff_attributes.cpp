// Prescription attributes by motor and tank. After every change the used
// entries are compacted so the non-empty ones come first.
#include "config/cff/prescriptions/cff_attributes.h"

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/text/cff_text_values.h"

namespace FieldConfig {
namespace {

using Attribute = veltrin::protobuf::FieldConfig_PrescriptionAttribute;

// Moves non-empty entries forward while keeping their order: slots holding nothing, A, nothing, B
// end up as A, B, nothing, nothing. The list keeps its length, since vacated entries are cleared
// in place and not removed.
void compact(veltrin::protobuf::FieldConfig* field) {
  auto* list = field->mutable_prescription_attribute();
  for (int i = 0; i < kPrescriptionAttributeSlots && i < list->size(); ++i) {
    int j = i;
    while (j < kPrescriptionAttributeSlots && j < list->size() && attribute_is_empty(list->Get(j))) ++j;
    if (j >= kPrescriptionAttributeSlots || j >= list->size()) {
      // No used entry follows, so this one is cleared too: an empty entry can still hold tanks
      // with old text and a zero mask.
      list->Mutable(i)->Clear();
    } else if (j != i) {
      *list->Mutable(i) = list->Get(j);
      list->Mutable(j)->Clear();
    }
  }
}

}  // namespace

// Only the motor masks count; attribute text left behind on a tank without motors does not keep an
// entry in use.
bool attribute_is_empty(const Attribute& entry) {
  for (const auto& tank : entry.tank()) {
    if (tank.motor_mask() != 0) return false;
  }
  return true;
}

bool set_prescription_attribute(veltrin::protobuf::FieldConfig* field, unsigned motor, unsigned tank,
                                const std::string* text, bool* no_slot) {
  if (motor > kMaxPrescriptionMotor || tank > kMaxPrescriptionTank) return false;
  // The range check above keeps the shift within ten bits; motor 3, for instance, gives mask 8.
  const uint32_t mask = 1u << motor;
  // Cleaned before it is compared or stored. Text that cleans to nothing takes the same path as
  // null and removes the motor.
  const std::string value = text ? clean_text(*text, kMaxTextValue) : std::string();
  const int t = static_cast<int>(tank);
  bool result = true;
  auto* list = field->mutable_prescription_attribute();
  if (!value.empty()) {
    // Failure is assumed until a slot takes the motor. The removal path below leaves *no_slot as
    // the caller set it.
    if (no_slot) *no_slot = true;
    result = false;
    for (int i = 0; i < kPrescriptionAttributeSlots; ++i) {
      while (list->size() <= i) list->Add();
      Attribute* entry = list->Mutable(i);
      while (entry->tank_size() <= t) entry->add_tank();
      auto* slot = entry->mutable_tank(t);
      // Slots are free per tank: an entry whose other tank is in use can still take a new
      // attribute here.
      if (slot->motor_mask() == 0) {
        slot->set_attribute(value);
      } else if (slot->attribute() != value) {
        // This slot belongs to another attribute, so the motor comes off it before the search
        // moves on.
        slot->set_motor_mask(slot->motor_mask() & ~mask);
        continue;
      }
      slot->set_motor_mask(slot->motor_mask() | mask);
      if (no_slot) *no_slot = false;
      result = true;
      break;
    }
  } else {
    for (Attribute& entry : *list) {
      if (entry.tank_size() > t) entry.mutable_tank(t)->set_motor_mask(entry.tank(t).motor_mask() & ~mask);
    }
  }
  // Needed after a failed search as well, because motor bits may have been taken off the entries
  // passed.
  compact(field);
  return result;
}

std::string prescription_attribute_for_tank(const veltrin::protobuf::FieldConfig& field, unsigned motor,
                                            unsigned tank) {
  // The modulo keeps the shift inside the 32-bit mask for large motor numbers.
  const uint32_t mask = 1u << (motor % 32);
  for (const Attribute& entry : field.prescription_attribute()) {
    // The first entry in list order that has the motor's bit decides.
    if (tank < static_cast<unsigned>(entry.tank_size()) && (entry.tank(static_cast<int>(tank)).motor_mask() & mask)) {
      return entry.tank(static_cast<int>(tank)).attribute();
    }
  }
  return std::string();
}

std::string tank_attribute(const veltrin::protobuf::FieldConfig& field, unsigned tank) {
  for (const Attribute& entry : field.prescription_attribute()) {
    if (tank < static_cast<unsigned>(entry.tank_size()) && entry.tank(static_cast<int>(tank)).motor_mask() != 0) {
      return entry.tank(static_cast<int>(tank)).attribute();
    }
  }
  return std::string();
}

bool set_single_attribute(veltrin::protobuf::FieldConfig* field, const std::string& text) {
  const std::string value = clean_text(text, kMaxTextValue);
  field->clear_prescription_attribute();
  auto* tank = field->add_prescription_attribute()->add_tank();
  tank->set_attribute(value);
  // 1023 sets bits 0 to 9, one for each of the ten motors. With empty text the mask is 0, so
  // attribute_is_empty treats the entry as unused.
  tank->set_motor_mask(value.empty() ? 0 : 1023);
  return true;
}

}  // namespace FieldConfig
