// The planter model's part of one fix's system location record: the GPS
// position, the direction and planting flags, the GPS element's heading and
// radius, the planter's map point, the swath masks and the drive entries.
// The planter control thread hands them to the location builder together
// with what it fills itself.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/planter_location/location_control_state.h"

struct GpsFixRecord;
struct PlanterControlState;

inline constexpr int kLocationSectionDrives = 6;
inline constexpr int kLocationSerialDrives = 4;
inline constexpr int kLocationRowDrives = 54;

struct LocationModelFields {
  double latitude = 0.0;  // the heading tracker's latest position, degrees
  double longitude = 0.0;
  bool radius_known = true;
  bool heading_known = true;
  bool heading_corrected = false;
  bool forward = true;
  bool own_planting = false;  // the sidedressing flag
  double heading_deg = 0.0;   // GPS element
  double radius_ft = 0.0;
  uint32_t planter_pixel_x = 0;
  uint32_t planter_pixel_y = 0;
  uint64_t swath_commanded = 0;
  uint64_t swath_planting = 0;
  DriveKind kind = DriveKind::kSectionDrives;
  int num_rows = 0;
  std::array<SectionDriveState, kLocationSectionDrives> sections{};
  std::array<SerialDriveState, kLocationSerialDrives> serial_drives{};
  std::array<RowDriveState, kLocationRowDrives> rows{};

  // Writes the fields into the builder's inputs. The drive spans of control
  // then point into this record, which must outlive their use.
  void apply(GpsFixRecord& fix, PlanterControlState& state, LocationControlInput& control) const;
};
