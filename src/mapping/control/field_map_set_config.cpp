/*
 * Compares the settings held for a field with a newly arrived copy and reports which of its maps
 * must be loaded again. The mode selects one prescription and one boundary to compare, sidedress
 * or seeding, while the product prescriptions count in both modes. Names and attributes are
 * compared, not the content of the map files.
 */
#include "mapping/control/field_map_set_config.h"

#include <algorithm>

#include "ClientFarmFieldConfig.pb.h"

namespace veltrin::mapping {
namespace {

using Attribute = protobuf::FieldConfig::PrescriptionAttribute;

// The four-iterator std::equal also compares lengths, so an added or removed tank counts as a
// difference instead of reading past the shorter list. Order matters too: the same tanks listed in
// another order are reported as changed.
bool same_tanks(const Attribute& a, const Attribute& b) {
  return std::equal(
      a.tank().begin(), a.tank().end(), b.tank().begin(), b.tank().end(),
      [](const auto& x, const auto& y) { return x.motor_mask() == y.motor_mask() && x.attribute() == y.attribute(); });
}

bool same_seeding_prescription(const protobuf::FieldConfig& a, const protobuf::FieldConfig& b) {
  const auto& x = a.prescription_attribute();
  const auto& y = b.prescription_attribute();
  return a.prescription_name() == b.prescription_name() &&
         std::equal(x.begin(), x.end(), y.begin(), y.end(), same_tanks);
}

template <typename List>
bool same_list(const List& a, const List& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool same_product_prescriptions(const protobuf::FieldConfig& a, const protobuf::FieldConfig& b) {
  return a.kdose_prescription_name() == b.kdose_prescription_name() &&
         same_list(a.kdose_prescription_attribute(), b.kdose_prescription_attribute()) &&
         a.insecticide_prescription_name() == b.insecticide_prescription_name() &&
         same_list(a.insecticide_prescription_attribute(), b.insecticide_prescription_attribute());
}

}  // namespace

FieldMapChanges field_map_changes(const protobuf::FieldConfig& held, const protobuf::FieldConfig& incoming,
                                  bool sidedress) {
  FieldMapChanges changes;
  // Both flags stay false for two different fields, so a caller cannot tell a switch of field from
  // "nothing changed" by this result.
  if (held.uuid() != incoming.uuid()) return changes;
  if (sidedress) {
    changes.prescription = held.sidedress_prescription_name() != incoming.sidedress_prescription_name() ||
                           held.sidedress_prescription_attribute() != incoming.sidedress_prescription_attribute();
    changes.boundary = held.sidedress_boundary_name() != incoming.sidedress_boundary_name() ||
                       held.sidedress_boundary_attribute() != incoming.sidedress_boundary_attribute();
  } else {
    changes.prescription = !same_seeding_prescription(held, incoming);
    changes.boundary =
        held.boundary_name() != incoming.boundary_name() || held.boundary_attribute() != incoming.boundary_attribute();
  }
  // Product prescriptions have no flag of their own: a new kdose name alone sets prescription,
  // even when the seeding or sidedress settings are equal.
  changes.prescription = changes.prescription || !same_product_prescriptions(held, incoming);
  return changes;
}

}  // namespace veltrin::mapping
