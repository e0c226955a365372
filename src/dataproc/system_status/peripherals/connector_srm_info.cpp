/*
 * Copies connector and SRM information into the system information record and publishes it after
 * each update. A null packet takes the same path as a real one, which is how reset_peripheral_info
 * clears both parts.
 */
#include "dataproc/system_status/peripherals/connector_srm_info.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/peripherals/peripheral_check_hooks.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_ready_packets.h"
#include "platform/clock.h"

namespace {

constexpr std::size_t kTkVersionsAt = kTkSlots;
constexpr std::size_t kTkFirmwareAt = 2 * kTkSlots;
constexpr uint8_t kNone = 0xFF;

// Code 0 means different things depending on history: a slot that was active becomes lost and
// stays lost on further zeros, while one that was inactive stays inactive.
uint8_t tk_state_of_code(uint8_t code, uint8_t old_state) {
  if (code == 1) return PERIPH_ACTIVE;
  if (code == 2) return PERIPH_TK_CODE_2;
  if (code != 0) return PERIPH_TK_CODE_OTHER;
  return old_state != PERIPH_INACTIVE ? PERIPH_LOST : PERIPH_INACTIVE;
}

}  // namespace

const char* tk_slot_name(int slot) {
  static const char* const kNames[kTkSlots] = {"1A", "1B", "2A", "2B"};
  return slot >= 0 && slot < kTkSlots ? kNames[slot] : "";
}

void process_tk_info(system_info_data& record, const uint8_t* info, PeripheralCheckHooks& hooks) {
  // With four slots this is 4 codes, 4 versions and 4 blocks of 16 bytes, 72 in all.
  static_assert(ThreadComm::kTkInfoSize == kTkFirmwareAt + kTkSlots * 16);
  bool changed = false;
  for (int slot = 0; slot < kTkSlots; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    TkSlotEntry& entry = record.tk_slots[at];
    const uint8_t code = info != nullptr ? info[at] : 0;
    const uint8_t state = tk_state_of_code(code, entry.periph_state);
    if (state != entry.periph_state) {
      if (opt::d_system_info != 0 || opt::d_detailed_log != 0) {
        debug_printf(DLOG_TS "system_info_data Periph TK%s state %d -> %d (tk_data)\n", get_current_time_us(),
                     tk_slot_name(slot), entry.periph_state, state);
      }
      entry.periph_state = state;
      changed = true;
    }
    entry.hardware_version = info != nullptr ? info[kTkVersionsAt + at] : 0;
    std::array<uint8_t, 16>& firmware = record.tk_firmware[at];
    if (info != nullptr) {
      // Slot 2, for example, has its block at 8 + 2 * 16 = byte 40.
      std::copy_n(info + kTkFirmwareAt + at * firmware.size(), firmware.size(), firmware.begin());
    } else {
      firmware.fill(kNone);
    }
  }
  record.publish();
  // The hooks are told once, however many slots changed, and after the record has been published.
  if (changed) hooks.tk_slot_changed();
}

void process_srm_info(system_info_data& record, const ThreadComm::DcSrmInfoPacket* packet) {
  static_assert(ThreadComm::kSrmInfoSize == std::tuple_size_v<decltype(record.srm_row)>);
  // The reverse map is emptied first, so a row whose SRM has gone does not keep its old entry.
  record.row_srm.fill(kNone);
  if (packet != nullptr) {
    std::copy_n(packet->info, record.srm_row.size(), record.srm_row.begin());
    for (int srm = 0; srm < kSystemInfoSrms; ++srm) {
      const uint8_t row = record.srm_row[static_cast<std::size_t>(srm)];
      // Row 7 in slot 3 gives row_srm[7] = 3. Row numbers out of range are skipped, and if two
      // slots name the same row the higher slot wins.
      if (row < kSystemInfoRows) record.row_srm[row] = static_cast<uint8_t>(srm);
    }
  } else {
    record.srm_row.fill(kNone);
  }
  record.publish();
}

void reset_peripheral_info(system_info_data& record, PeripheralCheckHooks& hooks) {
  process_tk_info(record, nullptr, hooks);
  process_srm_info(record, nullptr);
}
