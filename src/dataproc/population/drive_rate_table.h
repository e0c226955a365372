// The variable-rate drive state as the population averager reads it: the
// count of drives in use, each drive section's rate channels and rate
// factor, each serial drive's target and rate factor. A view of the
// variable-rate drive state that holds nothing of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

struct vr_drive_state_t;

struct DriveRateSection {
  uint8_t enabled = 0;  // 1 while the section is set up for seeding
  std::array<double, 2> rates{};
  float rate_factor = 0.0f;
};

struct DriveRateSerial {
  uint8_t enabled = 0;
  double target = 0.0;
  float rate_factor = 0.0f;
};

// Either rate channel of the section is above 0.
bool has_rate(const DriveRateSection& section);

class DriveRateTable {
 public:
  static constexpr int kDriveSections = 6;     // drives 0 to 5
  static constexpr int kFirstSerialDrive = 6;  // serial drives are drives 6 to 9
  static constexpr int kSerialDrives = 4;

  explicit DriveRateTable(const vr_drive_state_t& state) : state_(state) {}

  uint8_t count() const;
  // None for a drive outside the table's range.
  std::optional<DriveRateSection> section(int drive) const;
  std::optional<DriveRateSerial> serial_drive(int drive) const;

 private:
  const vr_drive_state_t& state_;
};
