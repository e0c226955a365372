// A simulated row module (SRM) on the module CAN bus. It takes part in the
// daisy-chain addressing (answers a daisy-status request when the module
// before it has an address and it has none, takes the address a matching
// set-address gives it), loses its address and boot at a device reset
// (then identifies itself) and at a reset of all controllers, and reports
// its detected devices when told to boot. Recorded seed, row-unit,
// status and drive records become the messages the real module would send;
// once a liquid pump is commanded, its product's liquid records report, as
// they go out, the flow last commanded instead of the recorded one; a
// liquid section's ball valve stands open while it reports a flow. It
// answers the display's high-speed data requests for its drives (see
// srm_sim_high_speed.cpp). Without recorded drive records its drives follow
// their motor commands and report their own status (srm_sim_drives.cpp); a
// drive whose record reports a motor fault stands whatever it is commanded.
// A Kalvorn row or lift module runs the Kalvorn tests the display hands it
// (srm_sim_kalvorn_test.h), none while its recorded events report its
// solenoid missing (905). Once booted, a module the replay gives no
// status, row-unit or lift records reports its own every 100 ms
// (srm_sim_own_reports.cpp). A start of its row's live seed is answered
// with the seeds of its row's records until the stop (srm_sim_live_seed.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <utility>

#include "comm/firmware/firmware.h"
#include "comm/sim/sim_periph.h"
#include "comm/sim/srm_sim_kalvorn_test.h"

namespace veltrin::protobuf {
class LiftForceData;
class TessikFirmerData_RowFirmerDataDetails;
class VelloxData_VelloxDataDetails;
class kDoseData_ProductData_HDModuleData;
class kDoseData_ProductData_ModuleData;
class RowSeedData_RowSeedDataDetails;
class RowUnitData_RowUnitDataDetails;
class SrmData_SrmDataDetails;
class SystemLocationData;
class kRotorData_kRotorDataDetails;
}  // namespace veltrin::protobuf

namespace Comm {

// The kinds of drive record.
enum class SrmSimDrive : uint8_t { kRow = 0, kKSortRow = 1, kInsecticideRow = 2 };

class SrmSimPeriph final : public SimPeriph {
 public:
  // Module index within the chain (address 32 + index until addressed);
  // version is the one the identify reports.
  SrmSimPeriph(int index, uint64_t serial, const FirmwareVersion& version);

  // A packet the display sent on the SRM bus; previous_addressed tells
  // whether the module before this one in the chain has its address (true
  // for the first).
  void receive(std::span<const uint8_t> packet, bool previous_addressed);

  // The next due packet; a liquid status message gets the pump's commanded
  // flow (a section's also its ball valve), a gyro report the gyro's
  // readings of now, a belt or drive report the belt's or drive's.
  bool next_packet(uint64_t now_us, std::span<uint8_t> out) override;

  // What a drive turns at now, revolutions a second x 100.
  uint32_t drive_rps_x100(std::size_t drive) const;
  // What the Vellox belt runs at now, feet (and flights) a second x 100; 0 without a belt.
  uint32_t belt_fps_x100() const;
  bool addressed() const { return addressed_; }
  uint64_t serial() const { return serial_; }
  // Whether other reports the same devices at its boot (its load pin's
  // reading aside, which is the pin's own).
  bool same_setup(const SrmSimPeriph& other) const;

  // What the boot answers report.
  void set_kalvorn_mode(uint8_t mode) { kalvorn_mode_ = mode; }
  void set_seed_sensor_detection(uint8_t value) { seed_sensor_detection_ = value; }
  void set_drive_flags(bool first, bool second, bool third) { drive_flags_ = {first, second, third}; }
  // The state each fitted drive reports of its own, turning or not (the
  // test stand's ready drives); unset: turning or stopped.
  void set_drive_state(uint8_t state) { drive_state_ = state; }
  // A Vellox belt behind the module: it runs at the speed the display's
  // belt configuration gives (the test stand's stands) and reports its own
  // status and diagnostics until a belt record is replayed (srm_sim_belt.cpp).
  void set_belt(bool belt, bool runs = true) {
    belt_ = belt;
    belt_runs_ = runs;
  }
  void set_liquid_flags(bool first, bool second) { liquid_flags_ = {first, second}; }
  bool serves_liquid_section() const { return liquid_flags_[0] || liquid_flags_[1]; }
  // The duty (percent) the display overrides this module's pump with, if it does.
  std::optional<double> pump_duty_percent() const { return pump_duty_percent_; }
  // While the chain's pump is overridden: this module's sections' share of
  // its flow, gallons a minute; unset, they report the commanded flow.
  void set_pump_share_gpm(std::optional<double> gpm) { pump_share_gpm_ = gpm; }
  // The head module carries the planter's gyro (srm_sim_gyro.cpp).
  void set_gyro(bool gyro) { gyro_ = gyro; }
  // A replayed location, due at time_us: the tractor's GPS fix, whose speed
  // changes the head module's accelerometer reads once it is due.
  void queue_motion(uint64_t time_us, const veltrin::protobuf::SystemLocationData& location);
  // The plan's time between two seeds of a row, ms (0: none given).
  void set_nominal_seed_time_ms(uint32_t ms) { nominal_seed_ms_ = ms; }
  // A Kalvorn row module's load pin and the raw reading it gives.
  void set_load_pin(uint16_t bits) { load_pin_bits_ = bits; }
  // The Kalvorn bar module reports the hydraulic supply with its lift commands.
  void set_supply_report(bool on) { supply_report_ = on; }
  // What the next status message reports of the recorded diagnostics.
  void set_diagnostics(uint8_t supply_voltage, uint8_t planter_bus_error, uint8_t row_bus_error) {
    supply_voltage_ = supply_voltage;
    planter_bus_error_ = planter_bus_error;
    row_bus_error_ = row_bus_error;
  }

  // Queue the messages of one recorded row entry, due at time_us; seq is
  // the record's sequence number.
  void queue_seed_data(uint64_t time_us, uint32_t seq, const veltrin::protobuf::RowSeedData_RowSeedDataDetails& row);
  void queue_row_unit_data(uint64_t time_us, uint32_t seq,
                           const veltrin::protobuf::RowUnitData_RowUnitDataDetails& row);
  void queue_srm_status(uint64_t time_us, uint32_t seq, const veltrin::protobuf::SrmData_SrmDataDetails& srm);
  void queue_drive_data(uint64_t time_us, uint32_t seq, SrmSimDrive kind,
                        const veltrin::protobuf::kRotorData_kRotorDataDetails& drive);
  void queue_belt_data(uint64_t time_us, uint32_t seq, const veltrin::protobuf::VelloxData_VelloxDataDetails& belt);
  // The pump module of liquid product (0-3); the master gives it to the first module.
  void queue_liquid_module(uint64_t time_us, uint32_t seq, uint8_t product,
                           const veltrin::protobuf::kDoseData_ProductData_ModuleData& module);
  // One liquid section of product, from the module that serves the section's row.
  void queue_liquid_section(uint64_t time_us, uint32_t seq, uint8_t product,
                            const veltrin::protobuf::kDoseData_ProductData_HDModuleData& section);
  // Lift commands, only in Kalvorn mode 2; the master gives them to the first module.
  void queue_lift_force(uint64_t time_us, const veltrin::protobuf::LiftForceData& lift);
  // Firmer data of entries measured by the module itself.
  void queue_firmer_data(uint64_t time_us, uint32_t seq,
                         const veltrin::protobuf::TessikFirmerData_RowFirmerDataDetails& firmer);

 private:
  // Each new 100 ms tick after the boot: the status, load pin and lift
  // reports the replay does not give (srm_sim_own_reports.cpp).
  void queue_own_reports(uint64_t now_us);
  void queue_own_load_pin(uint64_t now_us, uint32_t seq);
  // The live seed: its control message, the counts of each seed record
  // kept until the record falls due, and the messages of those due while
  // it runs, each queued as its last seed falls.
  struct LiveCount {
    uint32_t seeds = 0;
    uint32_t skips = 0;
    uint32_t doubles = 0;
    uint32_t record_ms = 0;
  };
  void take_live_seed_control(std::span<const uint8_t> data);
  void keep_live_count(uint64_t time_us, const veltrin::protobuf::RowSeedData_RowSeedDataDetails& row);
  void queue_due_live_seeds(uint64_t now_us);
  void queue_live_messages(uint64_t due_us, const LiveCount& count);
  // A J1939 request addressed to this module: the high-speed data it asks for.
  void answer_request(std::span<const uint8_t> data);
  void queue_high_speed_data(uint8_t device, uint16_t fields);
  // A restarted module: no address, not booted, no own reports.
  void restart_unaddressed();
  void queue_identify();
  void queue_boot_answers();
  void take_address(std::span<const uint8_t> data);
  // A motor command: a pump's (motors 3 and 4) first speed is its product's
  // commanded flow, a drive's (motors 0 to 2) its travel per revolution
  // (the insecticide drive's in manual mode: the meter's rev/min x 100).
  void take_motor_command(std::span<const uint8_t> data);
  void take_drive_command(uint32_t motor, uint32_t word0);
  // The display's GPS time message: its ground speed.
  void take_gps_time(std::span<const uint8_t> data);
  // Its turn radius, for the turn rate.
  void take_gps_turn(std::span<const uint8_t> data);
  void take_gyro_config(std::span<const uint8_t> data);
  // The display's kRotor configuration: whether the module sits below the bar.
  void take_mounting(std::span<const uint8_t> data);
  // The turn rate of the last GPS time message, degrees a second x 100.
  int16_t yaw_x100() const;
  // What the forward accelerometer reads at now_us, 30000 = 1 g.
  int16_t forward_accel_x30000(uint64_t now_us) const;
  // The motion's fixes due at or before now_us: the end of their run in motion_.
  std::size_t due_motion(uint64_t now_us) const;
  // Drops the fixes older than the last second before the last one due at now_us.
  void forget_old_motion(uint64_t now_us);
  void queue_gyro_report(uint64_t time_us);
  // Puts the gyro's readings at now_us into a gyro report going out.
  void report_gyro(std::span<uint8_t> packet, uint64_t now_us) const;
  // Puts the belt's speed and load of now into its own status or diagnostics going out.
  void report_belt(std::span<uint8_t> packet) const;
  // The status (and each fifth time the diagnostics) of each fitted drive.
  void queue_own_drive_reports(uint64_t time_us, uint32_t seq);
  // The state a drive of its own reports at a speed.
  uint32_t own_drive_state(uint32_t rps_x100) const;
  // Puts a drive's speed, state and load of now into its own status or
  // diagnostics going out, until a drive record is replayed.
  void report_drive(std::span<uint8_t> packet) const;
  void queue_own_belt_reports(uint64_t time_us, uint32_t seq);
  // The display's belt configuration: the least speed, the offset and the gain.
  void take_belt_config(std::span<const uint8_t> data);
  // whole_frame: the status padded to a whole 8-byte frame, as the test
  // stand's module sends it (its driver reads 8 bytes).
  void queue_belt_messages(uint64_t time_us, uint32_t seq, const veltrin::protobuf::VelloxData_VelloxDataDetails& belt,
                           bool whole_frame);
  void queue_drive_messages(uint64_t time_us, uint32_t seq, SrmSimDrive kind,
                            const veltrin::protobuf::kRotorData_kRotorDataDetails& drive);
  // The pump PWM override (mode 5 and the duty in ten-thousandths of a
  // percent; another mode ends it): while on, the pump's flow follows the
  // duty along kSrmSimPumpCurve.
  void take_pump_override(std::span<const uint8_t> data);
  // The flow of product to report in a pump or (section) a section status:
  // the recorded one before any pump command, then the overridden pump's
  // (the section's share of it) or the commanded one, or 0 while the
  // record says failed.
  uint32_t liquid_flow(uint8_t product, uint32_t recorded, bool failed, bool section) const;
  // A flow in gallons a minute as millionths of a gallon a foot of the ground speed.
  uint32_t flow_per_foot(double gpm) const;
  // Millionths of a gallon a foot as gallons a minute, at the same speed.
  double gallons_a_minute(uint32_t flow) const;
  // Puts the flow to report into a pump or section status message, and
  // into a section's the ball valve at that flow; into a pump duty message
  // the overridden duty, or the duty that drives the commanded flow.
  void report_liquid_status(std::span<uint8_t> packet) const;
  void report_pump_duty(std::span<uint8_t> data) const;

  // The liquid status messages and their 18-bit flow fields (bytes 4 to 7, bits 0-17).
  static constexpr uint32_t kPumpOverrideKey = 151;
  // The pump's duty message: product in bits 6-7 of byte 0, the duty (percent) in bits 0-6 of byte 1.
  static constexpr uint32_t kPumpDutyKey = 0x77;
  static constexpr uint32_t kPumpStatusKey = 0x98;
  static constexpr uint32_t kSectionStatusKey = 0x9F;
  static constexpr uint32_t kLiquidFlowBits = 0x3FFFF;
  void queue_status(uint64_t time_us, uint32_t seq, uint32_t speed_source, uint32_t ground_speed_x100);

  uint64_t serial_;
  FirmwareVersion version_;
  bool addressed_ = false;
  uint8_t kalvorn_mode_ = 0;
  SrmSimKalvornTest kalvorn_test_;
  uint8_t seed_sensor_detection_ = 0;
  std::array<bool, 3> drive_flags_{};
  std::array<bool, 2> liquid_flags_{};
  std::array<std::optional<uint32_t>, 2> commanded_flow_{};
  std::optional<double> pump_duty_percent_;  // while the PWM override is on
  std::optional<double> pump_share_gpm_;
  bool status_sent_ = false;
  // Answered the boot; reset by a device reset.
  bool booted_ = false;
  // Set at the first poll after the boot.
  std::optional<uint64_t> next_own_report_us_;
  bool row_units_recorded_ = false;
  bool lift_recorded_ = false;
  std::optional<uint16_t> load_pin_bits_;
  bool supply_report_ = false;
  uint8_t velocity_too_high_ = 0;
  // 13.5 V in tenths until a recorded diagnostics record gives the figure.
  uint8_t supply_voltage_ = 135;
  uint8_t planter_bus_error_ = 0;
  uint8_t row_bus_error_ = 0;
  // The last load speed broadcast, tenths of ft/s.
  uint8_t load_speed_ = 0;
  // The last GPS ground speed, hundredths of ft/s.
  uint16_t ground_fps_x100_ = 0;
  // The ground speed of the last status message queued, hundredths of ft/s.
  std::optional<uint16_t> status_fps_x100_;
  // Each drive's last command: its mode and travel per revolution (ft x 10000).
  struct SimDrive {
    uint8_t mode = 0;
    uint32_t travel = 0;
  };
  std::array<SimDrive, 3> drives_{};
  std::optional<uint8_t> drive_state_;
  bool belt_ = false;
  bool belt_runs_ = true;
  bool belts_recorded_ = false;
  // The belt speed law, ft/s: gain x (speed - offset) from the least speed
  // on; the planter configuration's defaults until the display sends its own.
  struct SimBeltSettings {
    SimBeltSettings();
    double min_fps;
    double offset_fps;
    double gain;
  };
  SimBeltSettings belt_settings_;
  // Once a recorded drive record comes, the drives report only recorded ones.
  bool drives_recorded_ = false;
  // The drives whose last record reported a motor fault.
  std::array<bool, 3> drives_faulted_{};
  bool gyro_ = false;
  bool gyro_zeroed_ = false;
  bool gyro_below_bar_ = false;
  // The last GPS turn radius, hundredths of a foot (0x7FFF straight).
  int16_t turn_radius_ft_x100_ = 0x7FFF;
  // The replayed fixes, in time order: those of the last second before the
  // last one due, and those queued ahead.
  struct SimFix {
    double fps = 0.0;
    uint64_t time_us = 0;
  };
  std::deque<SimFix> motion_;
  bool live_seed_on_ = false;
  uint32_t nominal_seed_ms_ = 0;
  std::multimap<uint64_t, LiveCount> live_counts_;
  std::deque<std::pair<uint64_t, SimPacket>> live_due_;
};

// A healthy drive's light load at a speed (revolutions a second x 100):
// its motor current (amps x 100) and PWM duty cycle (x 1024).
struct SrmSimDriveLoad {
  uint32_t current_x100 = 0;
  uint32_t duty_x1024 = 0;
};
SrmSimDriveLoad srm_sim_drive_load(uint32_t rps_x100);
// A healthy Vellox belt's light load at a belt speed (feet a second x 100).
SrmSimDriveLoad srm_sim_belt_load(uint32_t fps_x100);

// The simulated pump's flow in gallons a minute at a PWM duty (percent):
// none up to 10 %, then rising in a straight line to 8 at 90 % and beyond.
double srm_sim_pump_gpm(double duty_percent);
// The duty (percent, 0..100) that drives the simulated pump at gpm: 0 for no flow.
uint8_t srm_sim_pump_duty(double gpm);

// The one-byte code of a minimum down force in pounds.
uint8_t srm_sim_force_code(int32_t pounds);

}  // namespace Comm
