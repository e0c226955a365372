// Linear searches over the few rows of a prescription.
#include "geo/prescription/index_table.h"

#include <utility>

#include "geo/geo_log.h"

namespace veltrin::mapping {

IndexTable::IndexTable(PrescriptionAttributeTable attributes) : attributes_(std::move(attributes)) {}

int32_t IndexTable::find_or_add(const std::vector<double>& row) {
  // Both writers check the width, so each stored row has one value per attribute and any column
  // column_of returns can index it.
  if (row.size() != static_cast<size_t>(attributes_.attribute_count())) return 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Vector equality compares the doubles exactly, so 32000 and 32000.5 become separate zones.
    // Rows are only appended here, which keeps indexes handed out earlier valid.
    if (rows_[i] == row) return static_cast<int32_t>(i);
  }
  rows_.push_back(row);
  return static_cast<int32_t>(rows_.size() - 1);
}

void IndexTable::set_first_row(const std::vector<double>& row) {
  if (row.size() != static_cast<size_t>(attributes_.attribute_count())) return;
  if (rows_.empty()) {
    rows_.push_back(row);
  } else {
    // Replacing in place leaves the other indexes alone, but index 0 now stands for the new values
    // wherever it was already used.
    rows_[0] = row;
  }
}

int32_t IndexTable::column_of(int32_t motor) const {
  const auto found = attributes_.motor_attribute.find(motor);
  if (motor < kFirstMotor || motor > kLastMotor || found == attributes_.motor_attribute.end()) return -1;
  const int32_t column = found->second;
  // A motor that follows nothing holds -1 and fails the lower bound. With a one-attribute table,
  // motor 5 maps to column 0, while motor 28 has already been turned away by the range test.
  return column >= 0 && column < attributes_.attribute_count() ? column : -1;
}

double IndexTable::value(int32_t index, int32_t motor) const {
  if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return -1.0;
  const int32_t column = column_of(motor);
  const std::vector<double>& row = rows_[static_cast<size_t>(index)];
  if (column < 0 || static_cast<size_t>(column) >= row.size()) return -1.0;
  return row[static_cast<size_t>(column)];
}

int32_t IndexTable::find(double value, int32_t motor) const {
  const int32_t column = column_of(motor);
  if (column < 0) return -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const std::vector<double>& row = rows_[i];
    // The match is exact, with no tolerance, so pass a value as it is stored, after unit
    // conversion.
    if (static_cast<size_t>(column) < row.size() && row[static_cast<size_t>(column)] == value) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void IndexTable::dump(const veltrin::logging::Logger& logger) const {
  if (!logger.isEnabledFor(kMapFatal)) return;
  for (size_t i = 0; i < rows_.size(); ++i) {
    for (size_t j = 0; j < rows_[i].size(); ++j) {
      GEO_LOG_AT(logger, kMapFatal, kIndexTableSource, 96,
                 "Value " << i << ", Attribute " << j << " = " << rows_[i][j]);
    }
  }
}

}  // namespace veltrin::mapping
