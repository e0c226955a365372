/*
 * Turns the data bytes of a CAN packet into the text that ends its log line. dump_packet_payload
 * first checks that the packet's id yields a CAN key, then finds a layout function for the
 * caller's key by binary search in a constant table. That function receives a bounded view of the
 * packet and appends to the one string that is returned. The name functions and the event list are
 * helpers for such layouts; they keep no state, and a value past a name list yields a fallback
 * text instead of a read out of range.
 */
#include "comm/framing/packet_dumps/packet_dump.h"

#include <algorithm>
#include <array>

#include "comm/framing/incab_packet.h"
#include "comm/framing/message_names.h"
#include "comm/framing/packet_dumps/packet_dump_fields.h"
#include "options/options.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

struct DumpEntry {
  uint32_t key;
  DumpLayout layout;
};

// Ordered by key.
constexpr std::array kDumpLayouts = {
    DumpEntry{0x32, &dump_wprism_data},
    DumpEntry{0x41, &dump_firmer_reflectance_normalized},
    DumpEntry{0x43, &dump_firmer_volts},
    DumpEntry{0x44, &dump_firmer_reflectance_raw},
    DumpEntry{0x45, &dump_retrovel_status},
    DumpEntry{0x46, &dump_retrovel_diagnostic},
    DumpEntry{0x47, &dump_retrovel_calibration},
    DumpEntry{0x76, &dump_kdose_hd_diagnostics},
    DumpEntry{0x77, &dump_kdose_diagnostics2},
    DumpEntry{0x81, &dump_motor_command},
    DumpEntry{0x97, &dump_liquid_partial_override},
    DumpEntry{0x98, &dump_kdose_status},
    DumpEntry{0x99, &dump_kdose_config},
    DumpEntry{0x9A, &dump_kdose_diagnostics},
    DumpEntry{0x9B, &dump_liquid_detection},
    DumpEntry{0x9C, &dump_kdose_events},
    DumpEntry{0x9E, &dump_insecticide_status},
    DumpEntry{0x9F, &dump_kdose_hd_status},
    DumpEntry{0xA0, &dump_krotor_detection},
    DumpEntry{0xA7, &dump_krotor_status},
    DumpEntry{0xA9, &dump_krotor_config},
    DumpEntry{0xAC, &dump_krotor_diagnostics},
    DumpEntry{0xC2, &dump_event_status},
    DumpEntry{0xC7, &dump_krotor_events},
    DumpEntry{0xC8, &dump_ravelt_events},
    DumpEntry{0xCB, &dump_applied_force_test_response},
    DumpEntry{0xCC, &dump_applied_force_test_response},
    DumpEntry{0xCD, &dump_high_speed_data},
    DumpEntry{0xD6, &dump_firmer_data},
    DumpEntry{0xD7, &dump_firmer_calibration},
    DumpEntry{0xD8, &dump_flow_reducer_status},
    DumpEntry{0xDB, &dump_blower_control_status},
    DumpEntry{0x1A9, &dump_liquid_override},
    DumpEntry{0x1C3, &dump_can_stats},
    DumpEntry{0xF2A4, &dump_srm_status},
    DumpEntry{0xF2A6, &dump_aux_status},
    DumpEntry{0xF2B1, &dump_load_speed},
    DumpEntry{0xF2B4, &dump_applied_force_test},
    DumpEntry{0xF2B5, &dump_adv_applied_force_test},
};

// The binary search relies on the key order of kDumpLayouts; an entry put in out of order can hide
// itself or others. It stops at the first key not below the one sought, so 0x42 lands on the entry
// for 0x43 and the equality test turns that into null.
DumpLayout layout_of(uint32_t key) {
  const auto found = std::lower_bound(kDumpLayouts.begin(), kDumpLayouts.end(), key,
                                      [](const DumpEntry& entry, uint32_t k) { return entry.key < k; });
  // The end test has to come first: a key above the last entry leaves nothing to dereference.
  return found != kDumpLayouts.end() && found->key == key ? found->layout : nullptr;
}

}  // namespace

// data_ is a span and copies nothing, so the bytes it views must outlive this object. The
// destination is the PDU specific byte, which is an address only in PDU1 messages.
DumpPayload::DumpPayload(std::span<const uint8_t> packet, int direction)
    : data_(incab_data(packet)),
      source_(incab_src_addr(incab_id(packet))),
      destination_(pdu_specific(incab_id(packet))),
      direction_(direction) {}

// value is unsigned, so one comparison covers the range: of six names, 5 is the last and 6 gives
// the fallback.
const char* dump_name(std::initializer_list<const char*> names, uint32_t value, const char* fallback) {
  return value < names.size() ? names.begin()[value] : fallback;
}

// With base 100, a byte 0x05 at first + 1 has bits 0 and 2 set and appends " 108 110".
void append_dump_events(std::string& text, const DumpPayload& payload, std::size_t first, std::size_t max_bytes,
                        int base) {
  // When the data ends before first, end is below first and the loop does not run.
  const std::size_t end = std::min(payload.size(), first + max_bytes);
  for (std::size_t i = first; i < end; ++i) {
    const uint32_t byte = payload.d(i);
    for (int bit = 0; bit < 8; ++bit) {
      if ((byte >> bit & 1u) != 0) string_appendf(&text, " %d", base + 8 * static_cast<int>(i - first) + bit);
    }
  }
}

const char* liquid_command_type_name(uint32_t value) {
  return dump_name({"NONE", "FLOW", "SPEED", "PRESSURE", "BALL_POSITION", "DUTY_CYCLE"}, value, "?");
}

// Parallel to liquid_command_type_name, so both lists must change together: value 1 is FLOW there
// and gal/1mFT here.
const char* liquid_command_type_unit(uint32_t value) {
  return dump_name({"", "gal/1mFT", "mph", "psi", "degrees", "%"}, value, "?");
}

// The names are padded to one width to keep log columns aligned. The "?" entries hold places 4 and
// 5 so that LOST stays at 6.
const char* kdose_status_name(uint32_t value) {
  return dump_name({"NOT_DISPENSING     ", "LOADING            ", "DISPENSING_STABLE  ", "DISPENSING_UNSTABLE", "?",
                    "?", "LOST               ", "NOT_DETECTED       "},
                   value, "?");
}

const char* kdose_hd_status_name(uint32_t value) {
  return dump_name(
      {"NOT_DISP     ", "LOADING      ", "DISP_STABLE  ", "DISP_UNSTABLE", "?", "?", "LOST         ", "NOT_DETECTED "},
      value, "?");
}

// Five "?" entries fill 9 to 13, which keeps LOST at 14 and NOT_DETECTED at 15.
const char* krotor_state_name(uint32_t value) {
  return dump_name({"NOT_PLANTING     ", "LOADING          ", "LOADED           ", "LOAD_FAILED      ",
                    "CREEP_FORWARD    ", "CREEP_REVERSE    ", "PLANTING_STABLE  ", "PLANTING_UNSTABLE",
                    "MOTOR_FAILED     ", "?", "?", "?", "?", "?", "LOST             ", "NOT_DETECTED     "},
                   value, "?");
}

const char* speed_source_name(uint32_t value) {
  return dump_name({"NONE          ", "GPS           ", "RADAR         ", "GPS_UNSTABLE  ", "RADAR_UNSTABLE",
                    "WHEEL         ", "SIM           ", "ACCEL         ", "LNM           "},
                   value, "?");
}

const char* aux_input_type_name(uint32_t value) {
  return dump_name({"NONE", "VACUUM", "PRESSURE", "LIFT", "WHEEL_SPEED", "CCS_PRESSURE", "MERIDOX_LOW_FLOW",
                    "TURNING_RATE", "ALTERNATOR_LAMP_MONITOR", "MERIDOX_HIGH_FLOW", "VACUUM_2", "PRESSURE_2",
                    "LIQUID_PRESSURE", "LIQUID_FLOW", "LIQUID_FLOW_SECONDARY", "PDM"},
                   value, "?");
}

const char* down_force_test_status_name(uint32_t value) {
  // Tested apart because 10 lies far past the three listed names; 3 to 9 give "unknown".
  if (value == 10) return "failed";
  return dump_name({"not active", "in progress", "complete"}, value, "unknown");
}

std::string dump_packet_payload(std::span<const uint8_t> packet, uint32_t key, int direction) {
  std::string text;
  // The key alone does not tell which name table it belongs to, so the table is worked out from
  // the packet's id. The lookup below still uses the caller's key, which must therefore come from
  // the same packet.
  if (message_key(incab_id(packet), opt::omap != 0).table != NameTable::kCan) return text;
  const DumpLayout layout = layout_of(key);
  if (layout != nullptr) layout(DumpPayload(packet, direction), text);
  return text;
}

}  // namespace Comm
