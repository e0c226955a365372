// The rate-control objects of the data processing thread: manual variable
// rates, the two liquid rate controllers, the drive status records, the
// swath monitor and controls, kDose flow and insecticide. They keep the
// values the thread reads; rate control itself is not built yet, so they
// take their commands and packets and change nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dataproc/monitors/neighbour_inputs.h"

class ManualVr {
 public:
  static constexpr int kSuppressAlarms = 1 << 1;

  void set(int /*section*/, int /*tank*/, double /*rate*/, const veltrin::config::ConfigRef& /*config*/, int /*flag*/) {
  }
  double get(int /*section*/, int /*tank*/) const { return 0.0; }
  void adjust(int /*section*/, int /*tank*/, double /*amount*/, const veltrin::config::ConfigRef& /*config*/) {}
  void set_vr_mode(int /*mode*/, const veltrin::config::ConfigRef& /*config*/) {}
  void set_hybrid_mode(int /*mode*/) {}
  void reset() {}
  void step() {}
  void process_control_mode(const ThreadComm::DcBodyHeader& /*packet*/) {}
  // Bit 1 (kSuppressAlarms) while alarms and jumps are suppressed.
  int flags() const { return 0; }
};

// A liquid rate controller: kind 0 Lintrel, kind 3 sidedress.
class LiquidProductMonitor {
 public:
  static constexpr int kLintrel = 0;
  static constexpr int kSidedress = 3;
  // Speed and manual-rate packets are not given to a controller in this state.
  static constexpr int32_t kStateHeld = 1;

  explicit LiquidProductMonitor(int kind) : kind_(kind) {}

  int kind() const { return kind_; }
  int32_t state = 0;
  float swath_value = 0.0f;
  float measured_rate = 0.0f;
  float pressure = 0.0f;
  float raw_flow = 0.0f;
  float sidedress_rate = 0.0f;
  float rate = 0.0f;

  void set_system_mode(int /*mode*/, const veltrin::config::ConfigRef& /*config*/) {}
  void reset(const veltrin::config::ConfigRef& /*config*/) {}
  void set_vr_mode(int /*mode*/) {}
  void clear_speed_limit() {}
  void process_manual_rate(const ThreadComm::DcBodyHeader& /*packet*/) {}
  bool is_applying() const { return false; }

 private:
  int kind_;
};

// The variable-rate drive records: six drive records in drive-section
// order (three per Lintrel module), four serial-drive records (two per
// module), the status flags of the variable-rate state and the count of
// drives in use. Nothing fills them yet.
class VrDriveStatus {
 public:
  static constexpr int kDrives = 6;
  static constexpr int kSerialDrives = 4;
  static constexpr int kDrivesPerModule = 3;
  static constexpr int kSerialDrivesPerModule = 2;
  static constexpr uint8_t kMotorPresent = 0x02;  // DriveRecord::status_flags
  static constexpr uint8_t kVrStateFlag = 0x02;   // status_flags, from the variable-rate state packet

  struct DriveRecord {
    uint8_t configured_state = 0;  // the drive section's state, 0 when not set up
    uint8_t status_flags = 0;
    double rate = 0.0;  // the first tank's
    double second_tank_rate = 0.0;
    float scale = 0.0f;  // the rate factor the controller reports
  };
  struct SerialRecord {
    uint8_t enabled = 0;  // 1 when the serial drive is enabled in the configuration
    double rate = 0.0;    // its current target
    float scale = 0.0f;
  };

  std::array<DriveRecord, kDrives> drives{};
  std::array<SerialRecord, kSerialDrives> serials{};
  uint8_t status_flags = 0;
  uint8_t enabled_drives = 0;  // drive sections set up for seeding and enabled serial drives

  void process_krotor_status(const ThreadComm::DcBodyHeader& /*packet*/, const veltrin::config::ConfigRef& /*config*/,
                             const system_info_data& /*info*/) {}
  void process_krotor_diagnostics(const ThreadComm::DcBodyHeader& /*packet*/,
                                  const veltrin::config::ConfigRef& /*config*/, const system_info_data& /*info*/) {}
  void process_srm_status(const ThreadComm::DcBodyHeader& /*packet*/, const veltrin::config::ConfigRef& /*config*/,
                          const system_info_data& /*info*/) {}
};

// The per-row drive status copies (the drive counters).
class KRotorRowStatus {
 public:
  void process_srm_status(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_krotor_status(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_krotor_diagnostics(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_insecticide_status(const ThreadComm::DcBodyHeader& /*packet*/) {}
};

// The swath monitor keeps the two words of the swath control mode packet.
class SwathMonitor {
 public:
  static constexpr std::size_t kModeOffset = 16;
  static constexpr std::size_t kAutoloadActiveOffset = 20;

  void set_control_mode(const ThreadComm::DcBodyHeader& packet);

  int32_t control_mode() const { return control_mode_; }
  int32_t autoload_active() const { return autoload_active_; }

 private:
  int32_t control_mode_ = 0;
  int32_t autoload_active_ = 0;
};

class SwathControl {
 public:
  void set_mode(int /*mode*/) {}
  void set_section(int /*section*/, int /*planting*/) {}
  void set_all_sections(const std::array<uint8_t, 54>& /*flags*/) {}
};

class InsecticideControl {
 public:
  void set_mode(int /*mode*/) {}
  void set_rate(int /*section*/, float /*rate*/) {}
  void adjust_rate(int /*section*/, float /*amount*/) {}
};

// kDose flow monitoring; keeps the variable-rate mode it was given.
class KDoseFlow {
 public:
  static constexpr std::size_t kModeOffset = 16;

  void reset(const system_info_data& /*info*/) {}
  void configure(const veltrin::config::ConfigRef& /*config*/, const system_info_data& /*info*/) {}
  void set_mode(int /*product*/, int /*mode*/) {}
  void set_rate(int /*section*/, int /*product*/, float /*rate*/) {}
  void adjust_rate(int /*section*/, int /*product*/, float /*amount*/) {}
  // Flow monitoring runs; never on this build.
  bool active() const { return false; }
  void step(int64_t /*now_us*/) {}
  void alarms_step(const system_info_data& /*info*/) {}
  void process_status(const system_info_data& /*info*/, const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_srm_status(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_diagnostics(const ThreadComm::DcBodyHeader& /*packet*/, const veltrin::config::ConfigRef& /*config*/,
                           int64_t /*now_us*/, const system_info_data& /*info*/, uint8_t /*incab_switches*/,
                           const PlanterLiftState& /*lift_state*/) {}
  void set_variable_rate_mode(int32_t mode) { variable_rate_mode_ = mode; }
  int32_t variable_rate_mode() const { return variable_rate_mode_; }

 private:
  int32_t variable_rate_mode_ = 0;
};
