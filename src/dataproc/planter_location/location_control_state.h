// The drive records, row commands and rate look-ahead of one location
// snapshot: what the planter control commands at a fix. Look-ahead
// distances are taken as the look-ahead keeps them (hundredths); 1,000,000
// and above mean no rate change ahead and are not written.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::protobuf {
class SystemLocationData;
}

enum class DriveKind {
  kSectionDrives,   // drive sections and serial drives
  kRowDrives,       // electric row drives with one seed tank (kRotor)
  kTwoTankRowDrives,  // electric row drives with two seed tanks (kSort, wPrism)
};

// One of the six drive sections.
struct SectionDriveState {
  bool active = false;
  bool liquid_or_granular = false;
  double commanded_population = 0.0;
  double commanded_rate = 0.0;
  double next_rate = 0.0;
};

struct SerialDriveState {
  bool active = false;
  double commanded_population = 0.0;
};

// One planter row of electric row drives; tank B only with two tanks.
struct RowDriveState {
  bool active_a = false;
  bool active_b = false;
  double commanded_population_a = 0.0;
  double commanded_population_b = 0.0;
};

// Look-ahead of one drive and tank (section drives: tank A).
struct DriveLookAhead {
  double next_population = 0.0;
  uint16_t current_state = 0;
  uint16_t next_state = 0;
  uint32_t distance_x100 = 1'000'000;
};

struct SerialLookAhead {
  int16_t current_state = 0;
  int16_t next_state = 0;
  uint32_t distance_x100 = 1'000'000;
};

struct KDoseSectionLookAhead {
  double current_rate = 0.0;
  double next_rate = 0.0;
  uint32_t distance_x100 = 1'000'000;
};

struct KDoseProductLookAhead {
  uint32_t variable_rate_mode = 0;
  std::span<const KDoseSectionLookAhead> sections;  // at most 54 are taken
};

struct LocationControlInput {
  DriveKind kind = DriveKind::kSectionDrives;
  int num_rows = 0;  // planter rows, at most 54 are taken
  std::span<const SectionDriveState> sections;  // at most 6 are taken
  std::span<const SerialDriveState> serial_drives;  // at most 4 are taken
  std::span<const RowDriveState> rows;  // element r for planter row r

  // Look-ahead, used only while it is active.
  bool look_ahead_active = false;
  int look_ahead_rows = 0;  // the look-ahead's row count
  std::span<const DriveLookAhead> look_ahead_a;  // per section or row
  std::span<const DriveLookAhead> look_ahead_b;  // tank B per row
  std::span<const SerialLookAhead> serial_look_ahead;
  std::span<const KDoseProductLookAhead> kdose_products;  // at most 2 are taken
  bool insecticide_configured = false;
  std::span<const int> insecticide_section_rows;  // representative row per section, at most 4 are taken
  std::span<const double> row_insecticide_rate;   // pounds per acre per row
};

// Step 5: vr_drive, vr_serial_drive and control_status.
void add_drive_records(const LocationControlInput& in, veltrin::protobuf::SystemLocationData& out);

// Step 7: the look-ahead values; does nothing while the look-ahead is off.
void add_look_ahead(const LocationControlInput& in, veltrin::protobuf::SystemLocationData& out);
