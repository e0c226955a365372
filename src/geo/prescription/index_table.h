// Zone numbers of a prescription map: row i holds the attribute values
// (one per prescription attribute) of the zone painted with value i.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/prescription/prescription_attributes.h"

namespace veltrin::logging {
class Logger;
}

namespace veltrin::mapping {

class IndexTable {
 public:
  IndexTable() = default;
  explicit IndexTable(PrescriptionAttributeTable attributes);

  // The index of the first equal row (NaN never equal), appending it when
  // there is none; 0 and nothing stored for a row of the wrong width.
  int32_t find_or_add(const std::vector<double>& row);
  // Appends to an empty table or replaces row 0; a row of the wrong width
  // is ignored.
  void set_first_row(const std::vector<double>& row);
  uint32_t size() const { return static_cast<uint32_t>(rows_.size()); }
  // The value the motor follows in row index; -1.0 for an index out of
  // range, a motor out of range or following no attribute within the row.
  double value(int32_t index, int32_t motor) const;
  // The first row whose value in the motor's column equals value; -1 when
  // none does or the motor follows no attribute within the rows.
  int32_t find(double value, int32_t motor) const;
  // One fatal-level line per value, row by row.
  void dump(const veltrin::logging::Logger& logger) const;

  const PrescriptionAttributeTable& attributes() const { return attributes_; }

 private:
  // The motor's column, or -1.
  int32_t column_of(int32_t motor) const;

  std::vector<std::vector<double>> rows_;
  PrescriptionAttributeTable attributes_;
};

}  // namespace veltrin::mapping
