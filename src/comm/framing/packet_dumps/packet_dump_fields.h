// What the payload dumps share: the bounded view of a packet's data bytes,
// the name lists and the event lists. Each message family's file defines
// its layouts; packet_dump.cpp picks one by message key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace Comm {

class DumpPayload {
 public:
  DumpPayload(std::span<const uint8_t> packet, int direction);

  // Data byte i, little-endian words from byte i; 0 past the data held.
  uint32_t d(std::size_t i) const { return i < data_.size() ? data_[i] : 0u; }
  uint32_t u16(std::size_t i) const { return d(i) | d(i + 1) << 8; }
  uint32_t u32(std::size_t i) const { return u16(i) | u16(i + 2) << 16; }
  uint32_t w0() const { return u32(0); }
  uint32_t w1() const { return u32(4); }
  std::size_t size() const { return data_.size(); }
  std::span<const uint8_t> data() const { return data_; }

  // The module number of the sender and of a PDU1 destination (address - 0x20).
  int srm_from_source() const { return source_ - kRowModuleBase; }
  int srm_from_destination() const { return destination_ - kRowModuleBase; }
  int direction() const { return direction_; }

 private:
  static constexpr int kRowModuleBase = 0x20;
  std::span<const uint8_t> data_;
  int source_ = 0;
  int destination_ = 0;
  int direction_ = 0;
};

inline constexpr double kDumpTenths = 10.0;
inline constexpr double kDumpHundredths = 100.0;
inline constexpr double kDumpTenThousandths = 10000.0;
inline constexpr double kDumpMillionths = 1000000.0;

constexpr int dump_int(uint32_t value) { return static_cast<int>(value); }

// Bits first to first + width - 1 of value.
constexpr uint32_t dump_bits(uint32_t value, unsigned first, unsigned width) {
  return (value >> first) & ((uint32_t{1} << width) - 1);
}
// A 12-bit two's complement field as a signed number.
constexpr int signed12(uint32_t value) {
  return (value & 0x800u) != 0 ? static_cast<int>(value & 0xFFFu) - 0x1000 : static_cast<int>(value & 0xFFFu);
}
constexpr int signed8(uint32_t value) { return static_cast<int8_t>(static_cast<uint8_t>(value)); }

// names[value], or fallback past the list.
const char* dump_name(std::initializer_list<const char*> names, uint32_t value, const char* fallback);

// " %d" for each set bit of up to max_bytes data bytes from first (never past
// the data held): base + 8 x byte index + bit number.
void append_dump_events(std::string& text, const DumpPayload& payload, std::size_t first, std::size_t max_bytes,
                        int base);

// The shared name lists.
const char* liquid_command_type_name(uint32_t value);
const char* liquid_command_type_unit(uint32_t value);
const char* kdose_status_name(uint32_t value);
const char* kdose_hd_status_name(uint32_t value);
const char* krotor_state_name(uint32_t value);
const char* speed_source_name(uint32_t value);
const char* aux_input_type_name(uint32_t value);
const char* down_force_test_status_name(uint32_t value);

using DumpLayout = void (*)(const DumpPayload& payload, std::string& text);

// Soil, strain, flow reducer, blower and wPrism sensors.
void dump_wprism_data(const DumpPayload& payload, std::string& text);
void dump_firmer_reflectance_normalized(const DumpPayload& payload, std::string& text);
void dump_firmer_volts(const DumpPayload& payload, std::string& text);
void dump_firmer_reflectance_raw(const DumpPayload& payload, std::string& text);
void dump_firmer_data(const DumpPayload& payload, std::string& text);
void dump_firmer_calibration(const DumpPayload& payload, std::string& text);
void dump_retrovel_status(const DumpPayload& payload, std::string& text);
void dump_retrovel_diagnostic(const DumpPayload& payload, std::string& text);
void dump_retrovel_calibration(const DumpPayload& payload, std::string& text);
void dump_flow_reducer_status(const DumpPayload& payload, std::string& text);
void dump_blower_control_status(const DumpPayload& payload, std::string& text);

// kDose and insecticide liquid control.
void dump_kdose_hd_diagnostics(const DumpPayload& payload, std::string& text);
void dump_kdose_diagnostics2(const DumpPayload& payload, std::string& text);
void dump_kdose_status(const DumpPayload& payload, std::string& text);
void dump_kdose_diagnostics(const DumpPayload& payload, std::string& text);
void dump_liquid_detection(const DumpPayload& payload, std::string& text);
void dump_kdose_events(const DumpPayload& payload, std::string& text);
void dump_insecticide_status(const DumpPayload& payload, std::string& text);
void dump_kdose_hd_status(const DumpPayload& payload, std::string& text);
void dump_liquid_partial_override(const DumpPayload& payload, std::string& text);
void dump_liquid_override(const DumpPayload& payload, std::string& text);
void dump_kdose_config(const DumpPayload& payload, std::string& text);

// kRotor drives, module status, events and down-force tests.
void dump_krotor_detection(const DumpPayload& payload, std::string& text);
void dump_krotor_status(const DumpPayload& payload, std::string& text);
void dump_krotor_diagnostics(const DumpPayload& payload, std::string& text);
void dump_event_status(const DumpPayload& payload, std::string& text);
void dump_krotor_events(const DumpPayload& payload, std::string& text);
void dump_ravelt_events(const DumpPayload& payload, std::string& text);
void dump_applied_force_test_response(const DumpPayload& payload, std::string& text);
void dump_high_speed_data(const DumpPayload& payload, std::string& text);
void dump_srm_status(const DumpPayload& payload, std::string& text);
void dump_aux_status(const DumpPayload& payload, std::string& text);

// Commands of the display and the gateway's bus statistics.
void dump_motor_command(const DumpPayload& payload, std::string& text);
void dump_krotor_config(const DumpPayload& payload, std::string& text);
void dump_load_speed(const DumpPayload& payload, std::string& text);
void dump_applied_force_test(const DumpPayload& payload, std::string& text);
void dump_adv_applied_force_test(const DumpPayload& payload, std::string& text);
void dump_can_stats(const DumpPayload& payload, std::string& text);

}  // namespace Comm
