// The row-module driver's boot pass: one device object per module the
// daisy chain found (and per simulated extra module), the boot
// bookkeeping while they start, and the readiness report once they run.
#include <optional>
#include <set>

#include "comm/drivers/srm.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/comm_ready.h"
#include "comm/periph/periph_srm.h"
#include "config_manager/module_row_map.h"
#include "options/options.h"

namespace Comm {
namespace {

constexpr int kSrmBootLastRow = 53;
constexpr uint8_t kSrmBootNoRow = 255;
// An index into groups_, so it has to follow the order of kSrmGroupAdders in srm.cpp, where entry
// 5 is add_gm3_programmers.
constexpr int kSrmBootGlimoraGroup = 5;

// Takes bits 9 to 12 of the flags: 0x0600 gives 3.
int srm_boot_seed_sensor_kind(const SrmTableEntry& entry) { return (entry.flags >> 9) & 0x0F; }

}  // namespace

// Runs when set_state enters BOOTING. Each slot pushes one entry, a device or null, so devices_
// must be empty on entry for its index to equal the slot.
void Srm::boot_pass(int64_t now_us) {
  reset_firmware_groups(now_us);
  fake_count_ = 0;
  std::set<uint64_t> identities;
  bool modules_expected = false;
  const bool head_present = table_[0].present();
  for (int slot = 0; slot < kSrmTableEntries; ++slot) {
    SrmTableEntry& entry = table_[static_cast<std::size_t>(slot)];
    // Slot 0 is the template for simulated modules, so it is never one itself and must be present.
    // A found module keeps its slot: with two fakes asked for and slots 0 and 1 found, slots 2 and
    // 3 become the fakes.
    bool fake = slot >= 1 && opt::d_fake_srms > 0 && head_present && fake_count_ < opt::d_fake_srms;
    if (entry.present() && entry.found()) {
      fake = false;
      modules_expected = true;
      features_.row_module_seen(slot, now_us);
    }
    if (fake) {
      // entry is a reference, so this writes the device table itself and report_ready later sees
      // the simulated module too.
      entry = entry_with_offset(table_[0], static_cast<uint32_t>(slot));
      ++fake_count_;
    } else if (!entry.present()) {
      // An empty slot keeps its place, so that each device object stays at its slot.
      devices_.push_back(nullptr);
      features_.clear_row_module(slot);
      continue;
    }
    // insert reports false for an identity already in the set, so the lowest slot keeps the device
    // and later repeats get null.
    if (!identities.insert(entry.identity()).second) {
      devices_.push_back(nullptr);
      features_.clear_row_module(slot);
      continue;
    }
    auto device = std::make_unique<PeriphSrm>(*this, slot, row_map_, entry, now_us);
    device->fake = fake;
    Driver::set_periph(device.get());
    for (FirmwareProgrammer& group : groups_) group.add_device(kFirstSrmAddress + slot, entry.identity());
    features_.row_module_seen(slot, now_us);
    devices_.push_back(std::move(device));
  }
  while (!devices_.empty() && devices_.back() == nullptr && !table_[devices_.size() - 1].present()) devices_.pop_back();
  // Only present and found modules count here; simulated ones do not raise the expectation.
  ready_.srm_expected(modules_expected);
  // Comes last because the stored commands go to the device objects created above.
  hand_stored_commands();
}

// Every device must be in RESET, RUNNING or ERROR, and at least one must be RUNNING. No devices,
// or only failed ones, therefore never count as settled.
bool Srm::settled() const {
  bool any = false;
  bool running = false;
  for (const auto& device : devices_) {
    if (device == nullptr) continue;
    any = true;
    const SrmState state = device->state();
    if (state != SRM_STATE_RESET && state != SRM_STATE_RUNNING && state != SRM_STATE_ERROR) return false;
    running = running || state == SRM_STATE_RUNNING;
  }
  return any && running;
}

void Srm::device_state_changed(PeriphSrm& device) {
  if (state_ != SRM_DRIVER_STATE_BOOTING) return;
  // set_state calls report_ready at once, and later calls then return at the state test above.
  if (settled()) set_state(SRM_DRIVER_STATE_RUNNING);
  if (device.index >= 0 && device.index < kSrmTableEntries && table_[static_cast<std::size_t>(device.index)].found()) {
    return;
  }
  // Marks the first configured but silent module that is still starting.
  for (std::size_t slot = 0; slot < devices_.size() && slot < table_.size(); ++slot) {
    SrmTableEntry& entry = table_[slot];
    const PeriphSrm* silent = devices_[slot].get();
    if (!entry.present() || entry.found() || silent == nullptr) continue;
    // A silent module in RESET ends the search without a mark, even if later slots qualify; one in
    // ERROR is passed over.
    if (silent->state() == SRM_STATE_RESET) return;
    if (silent->state() == SRM_STATE_ERROR) continue;
    entry.flags |= kSrmEntryBootMark;
    return;
  }
}

void Srm::report_ready(bool reset_flag) {
  bool has_seed_sensors = false;
  for (const SrmTableEntry& entry : table_) has_seed_sensors = has_seed_sensors || srm_boot_seed_sensor_kind(entry) != 0;
  SrmInfoRecord rows{};
  ReadyRecord codes{};
  for (int slot = 0; slot < kSrmTableEntries; ++slot) {
    // Without a valid row map every slot is reported as 255 and the codes keep their initial
    // values.
    const std::optional<int> row = row_map_.valid() ? ThreadComm::module_to_row(row_map_, slot) : std::nullopt;
    if (!row || *row < 0 || *row > kSrmBootLastRow) {
      rows[static_cast<std::size_t>(slot)] = kSrmBootNoRow;
      continue;
    }
    rows[static_cast<std::size_t>(slot)] = static_cast<uint8_t>(*row);
    uint8_t code = 0;
    switch (srm_boot_seed_sensor_kind(table_[static_cast<std::size_t>(slot)])) {
      case 1:
      case 3:
        code = 1;
        break;
      case 2:
        // Kind 2 reports 11 while this group is programming the module's address, and 6 otherwise.
        code = groups_[kSrmBootGlimoraGroup].is_device_in_programming(kFirstSrmAddress + slot) ? 11 : 6;
        break;
      default:
        break;
    }
    // rows is indexed by slot but codes by row: slot 2 on row 5 with kind 3 gives rows[2] = 5 and
    // codes[5] = 1.
    codes[static_cast<std::size_t>(*row)] = code;
  }
  ready_.srm_ready(has_seed_sensors, rows, codes, reset_flag);
}

}  // namespace Comm
