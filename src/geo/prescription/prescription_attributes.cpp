// The attribute table and its log lines.
#include "geo/prescription/prescription_attributes.h"

#include <utility>

#include "geo/geo_log.h"

namespace veltrin::mapping {
namespace {

// Fills in a key for each motor from 0 to 27. attribute_for_motor relies on this, because its at()
// throws when a key is absent.
std::map<int32_t, int32_t> every_motor_following(int32_t attribute) {
  std::map<int32_t, int32_t> motors;
  for (int32_t motor = kFirstMotor; motor <= kLastMotor; ++motor) motors.emplace(motor, attribute);
  return motors;
}

}  // namespace

const char* product_type_text(int32_t product_type) {
  switch (product_type) {
    case kProductSeeding:
      return "Seeding";
    case kProductFluid:
      return "Fluid";
    case kProductGranular:
      return "Granular";
    case kProductInsecticide:
      return "Insecticide";
    default:
      return "Unknown";
  }
}

PrescriptionAttributeTable::PrescriptionAttributeTable() : motor_attribute(every_motor_following(-1)) {}

// The single attribute sits at index 0, which is why the motors are mapped to 0 here and to -1 in
// the default constructor.
PrescriptionAttributeTable::PrescriptionAttributeTable(std::string name, int32_t product_type)
    : attributes{PrescriptionAttribute{std::move(name), product_type}}, motor_attribute(every_motor_following(0)) {}

int32_t PrescriptionAttributeTable::attribute_count() const { return static_cast<int32_t>(attributes.size()); }

std::string PrescriptionAttributeTable::name_at(int32_t index) const {
  if (index < 0 || index >= attribute_count()) return {};
  return attributes[static_cast<size_t>(index)].name;
}

int32_t PrescriptionAttributeTable::product_type_at(int32_t index) const {
  // The fallback 0 is also kProductSeeding, so an index out of range cannot be told from a seeding
  // attribute by this result alone; check the index first.
  if (index < 0 || index >= attribute_count()) return 0;
  return attributes[static_cast<size_t>(index)].product_type;
}

int32_t PrescriptionAttributeTable::attribute_for_motor(int32_t motor) const { return motor_attribute.at(motor); }

void PrescriptionAttributeTable::log_attributes(const veltrin::logging::Logger& logger) const {
  if (!logger.isEnabledFor(kMapFatal)) return;
  for (int32_t motor = kFirstMotor; motor <= kLastMotor; ++motor) {
    const auto found = motor_attribute.find(motor);
    // The map is a public member, so a key may have been removed. find() treats such a motor as
    // following nothing, where at() would throw in the middle of the log. Attribute -1 then gives
    // an empty name and the product type 0.
    const int32_t attribute = found == motor_attribute.end() ? -1 : found->second;
    GEO_LOG_AT(logger, kMapFatal, kPrescriptionAttributesSource, 63,
               "Motor " << motor << " = " << name_at(attribute) << " (" << product_type_text(product_type_at(attribute))
                        << ")");
  }
}

}  // namespace veltrin::mapping
