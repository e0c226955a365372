// The own state of a simulated Lintrel module that replays no records: the
// display's variable-rate and swath commands set its three drives and 24
// outputs, and it reports them as a healthy module would. Its drives turn at
// the speed each command sets, and each reports that speed as its actual
// one with the encoder pulses it turned (at the pulses per revolution of
// the display's configuration blocks) since the data the display last took;
// the drive that turns the liquid pump reports the pump's line pressure.
// While the display side-dresses (the variable-rate command's demo-flow
// bit) the first drive's block of module 0 is the pump section: the flow
// meter's speed and the line pressure as side-dressing reads them. An
// output is
// energized while its row is off (its clutch then lets go); its supplies
// carry more current with each output energized and motor turning;
// its height sensor rises while the planter is lifted; its accelerometer
// reads gravity in its configured mounting and the ground speed's changes.
// Each output's and drive's switching is kept as a transition with its time.
// It reports the serial drives wired to its two serial outputs present and
// no event active, unless told to report one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Comm {

class LnmSimLiquidPump;

inline constexpr int kLnmSimDrives = 3;
inline constexpr int kLnmSimOutputs = 24;
inline constexpr int kLnmSimSerialDrives = 2;
inline constexpr std::size_t kLnmSimEventBytes = 10;

// An output or drive switching: its number as the transition message
// carries it (outputs 1 to 24, drives 25 to 27), whether it went high
// (an output energized, a drive turning) and when.
struct LnmSimTransition {
  uint8_t number = 0;
  bool high = false;
  uint64_t time_us = 0;
};

class LnmSimState {
 public:
  // Module index (0 or 1), which its velocity message carries, and the
  // outputs that serve swath sections (the first ones; the others stay
  // off whatever the commands say).
  LnmSimState(int index, int outputs) : index_(index), outputs_in_use_(outputs) {}

  // The mounting (1 to 12; another value reads as horizontal, face up).
  void set_orientation(int orientation) { orientation_ = orientation; }
  void set_lifted(bool lifted) { lifted_ = lifted; }
  // Whether a serial drive is wired to serial output 0 or 1.
  void set_serial_drive(int output, bool wired);
  // The Lintrel event (700 to 779) the module reports active; another
  // value: none.
  void set_reported_event(int code) { reported_event_ = code; }
  // The pump the module's fluid drive turns; null: none.
  void set_liquid_pump(LnmSimLiquidPump* pump) { pump_ = pump; }

  // INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA (36 bytes; shorter is ignored) at now_us.
  void take_vr_command(std::span<const uint8_t> data, uint64_t now_us);
  // INCAB_PGN_CAN_LNM_SET_SWATH_DATA (48 bytes; shorter is ignored) at now_us.
  void take_swath_command(std::span<const uint8_t> data, uint64_t now_us);
  // INCAB_PGN_CAN_LNM_SET_EEPROM (33 bytes; shorter is ignored): blocks 1 to
  // 3 give drives 0 to 2 their encoder pulses per revolution.
  void take_config_block(std::span<const uint8_t> data);
  // The display took the data messages sent so far (a swath message went
  // out after them): the drives' pulse counts start again from them.
  void data_taken();

  // The velocity-and-acceleration and the control-and-VR messages at now_us
  // (48 bytes each); each call moves the drives and the height on to now_us.
  std::array<uint8_t, 48> velocity_message(uint64_t now_us);
  std::array<uint8_t, 48> control_message(uint64_t now_us);
  // The event-code message: bit n of its bytes for event 700 + n.
  std::array<uint8_t, kLnmSimEventBytes> event_message() const;

  // The output's row is off and the output energized.
  bool output_energized(int output) const;
  // When the output last switched (0: never).
  uint64_t output_changed_us(int output) const;
  // The drive's revolutions per second while it turns, else 0; when it
  // last started or stopped turning (0: never).
  double drive_rps(int drive) const;
  uint64_t drive_changed_us(int drive) const;
  bool lifted() const { return lifted_; }
  // The height sensor's percent as last reported.
  double height() const { return height_; }
  // The transitions since the last call, oldest first.
  std::vector<LnmSimTransition> take_transitions();
  // Battery A and B currents in amperes.
  double battery_a_amps() const;
  double battery_b_amps() const;

 private:
  struct Drive {
    bool configured = false;
    bool full_duty = false;    // the command's test asks for the most PWM
    double set_rps = 0.0;      // revolutions per second the command sets
    double revolutions = 0.0;  // counted since the first command
    bool turning = false;      // as of the last command
    uint64_t changed_us = 0;
    uint16_t pulses_per_rev = 0;
    double sent_revolutions = 0.0;   // at the last data message
    double taken_revolutions = 0.0;  // at the last one the display took
  };
  struct Output {
    bool planting = true;
    bool change_ahead = false;
    int32_t change_in = 0;  // 0.01 ft still to travel to the change
    uint64_t changed_us = 0;
  };

  void advance(uint64_t now_us);
  void travel(int32_t distance, uint64_t now_us);
  void note_drives(uint64_t now_us);
  void switch_output(int output, uint64_t now_us);
  bool drive_turning(const Drive& drive) const { return drive.configured && (drive.set_rps > 0.0 || drive.full_duty); }
  // The outputs' and motors' current on battery 0 (A) or 1 (B).
  double load_amps(uint8_t battery) const;
  void write_drive(std::span<uint8_t> block, int drive);

  int index_;
  int outputs_in_use_;
  int orientation_ = 0;
  bool lifted_ = false;
  bool sidedress_ = false;
  std::array<bool, kLnmSimSerialDrives> serial_drives_{};
  int reported_event_ = 0;
  LnmSimLiquidPump* pump_ = nullptr;
  std::optional<uint64_t> last_advance_us_;
  std::optional<uint64_t> last_speed_us_;
  uint16_t window_speed_ = 0;  // 0.01 ft/s, at last_speed_us_
  uint16_t speed_ = 0;         // 0.01 ft/s, the last command's
  double acceleration_ = 0.0;  // ft/s², the ground speed's change
  double height_ = 0.0;        // percent
  std::array<Drive, kLnmSimDrives> drives_{};
  std::array<Output, kLnmSimOutputs> outputs_{};
  std::vector<LnmSimTransition> transitions_;
};

}  // namespace Comm
