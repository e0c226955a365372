// The reset row map: averaging window, row map key, active rows, connector
// channels, per-row drive slots and the field's number.
#include "dataproc/thread/module_outputs/tk_reset_config.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/change_set/config_data_snapshot.h"
#include "config/drives/drive_sections.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"

namespace {

constexpr int kDriveSlots = 10;  // six drive sections, then four serial drives
constexpr int kDriveSectionSlots = 6;
constexpr int32_t kTwoRowPlanter = 2;
constexpr int32_t kTwoRowPlanterSentRows = 8;
// Leaves one byte for the terminating zero.
constexpr int kFieldNumberChars = ThreadComm::kTkDataSetNameSize - 1;
constexpr uint8_t kNoChannel = 255;

// The drive slot of each of the ten sections: with kRotor seed drives or a
// Lintrel module, the sections in state 1 get slots 0..3 in order.
std::array<uint8_t, kDriveSlots> drive_slots(const veltrin::config::PlanterConfig& config, const system_info_data& info,
                                             uint8_t* shaft_drive) {
  // Sections without a slot keep 0, which is also the number of the first slot.
  std::array<uint8_t, kDriveSlots> slots{};
  if (!krotor_feature_or_lnm_liquid(info)) return slots;
  const auto& sections = veltrin::config::active_drive_sections(config);
  const auto& serial_drives = veltrin::config::active_serial_drives(config);
  int next_slot = 0;
  // One index runs over both lists: 0 to 5 are drive sections and 6 to 9 serial drives, so section
  // 7 is serial drive 1. The loop ends early once the record's shafts are used up.
  for (int section = 0; section < kDriveSlots && next_slot < ThreadComm::kTkHexShafts; ++section) {
    // A section past the end of its list keeps state 0 and is skipped, so short lists need no
    // special case.
    int state = 0;
    if (section < kDriveSectionSlots) {
      if (section < sections.size()) state = sections.Get(section).state();
    } else if (section - kDriveSectionSlots < serial_drives.size()) {
      state = serial_drives.Get(section - kDriveSectionSlots).state();
    }
    if (state != 1) continue;
    // The two tables are inverses of each other. With sections 1, 4 and 6 in state 1, slots[1],
    // slots[4] and slots[6] become 0, 1 and 2, and shaft_drive starts 1, 4, 6.
    slots[static_cast<size_t>(section)] = static_cast<uint8_t>(next_slot);
    shaft_drive[next_slot] = static_cast<uint8_t>(section);
    ++next_slot;
  }
  return slots;
}

}  // namespace

ThreadComm::TkStartupRecord tk_reset_config(const ThreadComm::ConfigData& config, const system_info_data& info) {
  const veltrin::config::PlanterConfig& planter_config = config.config.config();
  const auto& planter = planter_config.planter();
  ThreadComm::TkStartupRecord record;
  // Clears padding as well as fields. Later steps rely on it: rows without a flag stay inactive,
  // and the data set name ends in a zero.
  std::memset(&record, 0, sizeof(record));
  record.averaging_window = static_cast<int32_t>(veltrin::config::active_crop(planter_config).averaging_window_size());
  record.row_map_key = planter.type();

  // The limit is applied while the count is still unsigned, so a huge value cannot turn negative
  // in the cast.
  const int32_t configured_rows =
      static_cast<int32_t>(std::min<uint32_t>(planter.num_rows(), ThreadComm::kTkStartupRows));
  record.row_count = configured_rows == kTwoRowPlanter ? kTwoRowPlanterSentRows : configured_rows;
  // Bounded by the shorter of the two, since the configuration may hold fewer flags than rows.
  const int active_flags = std::min(configured_rows, planter.row_active_size());
  for (int row = 0; row < active_flags; ++row) record.row_active[row] = planter.row_active(row) ? 1 : 0;
  if (configured_rows == kTwoRowPlanter) {
    // Rows 2 to 7 are marked active regardless of the configuration; rows 0 and 1 keep their own
    // flags.
    for (int row = kTwoRowPlanter; row < kTwoRowPlanterSentRows; ++row) record.row_active[row] = 1;
  }

  // Covers every row of the record, not just the configured ones, so unused rows say "no channel"
  // instead of channel 0.
  for (int row = 0; row < ThreadComm::kTkStartupRows; ++row) {
    const int32_t channel = row < planter.row_tk_output_size() ? planter.row_tk_output(row) : kNoChannel;
    // The field is signed, so 255 is stored as -1, the same eight bits.
    record.channel_codes[row] = static_cast<int8_t>(channel);
  }

  // Also fills record.shaft_drive through the pointer.
  const std::array<uint8_t, kDriveSlots> slots = drive_slots(planter_config, info, record.shaft_drive);
  const auto& row_section = planter_config.variable_rate().row_section();
  for (int row = 0; row < ThreadComm::kTkStartupRows && row < row_section.size(); ++row) {
    const int32_t section = row_section.Get(row);
    // Goes from row to section to slot: if section 4 holds slot 1, a row in section 4 gets 1. A
    // section outside 0 to 9 leaves the row at 0.
    if (section >= 0 && section < kDriveSlots) record.hex_shaft[row] = slots[static_cast<size_t>(section)];
  }

  const std::string& number = config.selected_field.field().number();
  // A longer number is cut to fit; the terminator comes from the cleared record, not from this
  // copy.
  std::memcpy(record.data_set_name, number.data(), std::min<size_t>(number.size(), kFieldNumberChars));
  return record;
}
