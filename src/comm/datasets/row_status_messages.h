// The per-row status messages of three row-module data sets, one per
// completed sequence: InsecticideData, VelloxData and wPrismData. Each list
// runs from row 0 up to, not including, the first row that reaches the row
// count, passes the highest row stored since the last clear, or reaches 54.
#pragma once

#include <cstdint>
#include <span>

#include "comm/datasets/stamped_record.h"

namespace veltrin::protobuf {
class InsecticideData;
class VelloxData;
class wPrismData;
}  // namespace veltrin::protobuf

inline constexpr std::size_t kInsecticideStatusBytes = 4;
inline constexpr std::size_t kVelloxStatusBytes = 5;
inline constexpr std::size_t kVelloxDiagnosticsBytes = 8;
inline constexpr std::size_t kWPrismRecordBytes = 1;

struct RowRange {
  uint32_t sequence = 0;
  int num_rows = 0;
  int highest_row = -1;  // highest row stored since the last clear
};

struct VelloxRowRecords {
  StampedRecord status;
  StampedRecord diagnostics;
};

// Each returns false (nothing built) when it finds no stamp other than 0.
// The stamp is that of the first row whose record (insecticide) or whose
// status record, else diagnostics record (Vellox), has one; wPrism takes
// the first held record's stamp, and none when it is 0.
bool build_insecticide_data(const RowRange& range, std::span<const StampedRecord> status,
                            veltrin::protobuf::InsecticideData& out);
bool build_vellox_data(const RowRange& range, std::span<const VelloxRowRecords> rows,
                       veltrin::protobuf::VelloxData& out);
bool build_wprism_data(const RowRange& range, std::span<const StampedRecord> rows, veltrin::protobuf::wPrismData& out);
