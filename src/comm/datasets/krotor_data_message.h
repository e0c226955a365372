// kRotorData of one completed sequence of the electric drive data set: per
// planter row the status and diagnostics of the seed-meter, kSort and
// insecticide drives, reached through the row-to-module mapping. The
// message is dated by the first record in module order, so a module that
// serves no listed row still dates it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/stamped_record.h"

namespace veltrin::protobuf {
class kRotorData;
}

inline constexpr std::size_t kKRotorStatusBytes = 6;
inline constexpr std::size_t kKRotorDiagnosticsBytes = 6;

struct DriveRecords {
  StampedRecord status;
  StampedRecord diagnostics;
};

enum KRotorGroup { kSeedMeterDrives = 0, kKSortDrives = 1, kInsecticideDrives = 2 };

struct KRotorSequenceInput {
  uint32_t sequence = 0;
  int num_rows = 0;
  // Planter row r to the module row that serves it (index into each group),
  // -1 or missing: none.
  std::span<const int> module_of_row;
  std::array<std::span<const DriveRecords>, 3> groups;  // indexed by module row
};

bool build_krotor_data(const KRotorSequenceInput& in, veltrin::protobuf::kRotorData& out);
