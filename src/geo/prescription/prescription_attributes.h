// A prescription's attributes (rate channels, each with a product type) and
// the attribute each drive motor 0 to 27 follows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace veltrin::logging {
class Logger;
}

namespace veltrin::mapping {

inline constexpr int32_t kProductSeeding = 0;
inline constexpr int32_t kProductFluid = 1;
inline constexpr int32_t kProductGranular = 2;
inline constexpr int32_t kProductInsecticide = 3;

inline constexpr int32_t kFirstMotor = 0;
inline constexpr int32_t kLastMotor = 27;

// "Seeding", "Fluid", "Granular", "Insecticide" or "Unknown".
const char* product_type_text(int32_t product_type);

struct PrescriptionAttribute {
  std::string name;
  int32_t product_type = kProductSeeding;
};

class PrescriptionAttributeTable {
 public:
  // No attributes; every motor follows none (-1).
  PrescriptionAttributeTable();
  // One attribute that every motor follows.
  PrescriptionAttributeTable(std::string name, int32_t product_type);

  int32_t attribute_count() const;
  // Empty for an index out of range.
  std::string name_at(int32_t index) const;
  // 0 for an index out of range.
  int32_t product_type_at(int32_t index) const;
  // The motor's attribute index or -1; throws std::out_of_range for a motor
  // outside 0 to 27.
  int32_t attribute_for_motor(int32_t motor) const;
  // One fatal-level line per motor: "Motor m = name (type)".
  void log_attributes(const veltrin::logging::Logger& logger) const;

  std::vector<PrescriptionAttribute> attributes;
  std::map<int32_t, int32_t> motor_attribute;
};

}  // namespace veltrin::mapping
