/*
 * Keeps the GUI's record of two Lintrel modules and a raw byte copy of each. Data packets fill the
 * records and raw copies, while event packets and the periodic step change the event states; both
 * compare the states before and after to set dirty_. Packets mark the block but do not send it:
 * the step does that, at a limited rate. The event objects work on the state areas inside block_
 * and report changes through post_change, which reads the configuration and the drive counts held
 * in the same block.
 */
#include "dataproc/module_blocks/lintrel_block.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "packets/gps_status_block.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_cpm_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/gui_packets.h"
#include "packets/vr_drive_state.h"
#include "platform/clock_source.h"

namespace {

constexpr int64_t kLnmFreshUs = 5'000'000;
constexpr int64_t kLnmSendIntervalUs = 100'000;
// The six bytes from 94 up to 100 hold three int16 drive rates; a fourth drive would overwrite the
// first serial rate.
constexpr std::size_t kLnmLegacyDriveRates = 94;
constexpr std::size_t kLnmLegacySerialRates = 100;
constexpr double kLnmLiquidRateScale = 10.0;
constexpr double kLnmSeedRateDivisor = 100.0;

// Indexes are checked here before they are cast to size_t, where a negative one would become huge.
bool lnm_valid_module(int module) { return module >= 0 && module < kLintrelModules; }

// Truncated towards zero, held to the int16 range; NaN gives 0.
int16_t lnm_legacy_rate(double value) {
  // std::clamp lets NaN through and converting NaN to an integer is undefined, so NaN is dealt
  // with first.
  if (std::isnan(value)) return 0;
  const double held = std::clamp(value, static_cast<double>(std::numeric_limits<int16_t>::min()),
                                 static_cast<double>(std::numeric_limits<int16_t>::max()));
  // Defined because the value is already within range: 40000.0 gives 32767 and -12.9 gives -12.
  return static_cast<int16_t>(held);
}

// Stores the low byte first whatever the host's byte order: -2 has the bits 0xFFFE and is written
// as FE, FF. The caller must keep offset + 1 inside the block.
void lnm_put_int16(std::span<uint8_t, LintrelBlock::kLegacyBlockBytes> block, std::size_t offset, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  block[offset] = static_cast<uint8_t>(bits & 0xFF);
  block[offset + 1] = static_cast<uint8_t>(bits >> 8);
}

bool lnm_liquid_drive_state(uint8_t state) {
  using Section = veltrin::config::PlanterConfig_VariableRate_DriveSection;
  return state == Section::VR_DRIVE_STATE_FLUID || state == Section::VR_DRIVE_STATE_GRANULAR;
}

}  // namespace

// Each event object gets the state areas of its own record, so block_ must be declared before
// events_. The callbacks hold this, so the object has to stay where it was built.
LintrelBlock::LintrelBlock(LintrelBlockLinks links)
    : links_(std::move(links)),
      events_{LintrelEventObject(block_.modules[0].event_states, block_.modules[0].component_states,
                                 [this](int32_t code, bool active) { post_change(0, code, active); }),
              LintrelEventObject(block_.modules[1].event_states, block_.modules[1].component_states,
                                 [this](int32_t code, bool active) { post_change(1, code, active); })} {}

void LintrelBlock::post_change(int module, int32_t code, bool active) {
  // Built for each post, so the rules see the configuration and drive counts as they are at that
  // moment.
  const LintrelCallbackContext context{links_.config.config(), block_.active_drive_sections,
                                       block_.enabled_serial_drives};
  lintrel_event_callback(module, code, active, block_.modules[static_cast<std::size_t>(module)].event_states, context,
                         links_.post);
}

void LintrelBlock::update_lintrel_block(const ThreadComm::DcSvDataPacket& packet) {
  dirty_ = true;
  const int module = packet.module_index;
  if (!lnm_valid_module(module)) return;
  GuiLintrelModule& record = block_.modules[static_cast<std::size_t>(module)];
  LintrelRawCopy& raw = raw_[static_cast<std::size_t>(module)];
  bool arrived = false;
  if ((packet.flags & ThreadComm::kSvDataControlFresh) != 0) {
    const auto& lift = links_.config.config().sensors().lift();
    store_lintrel_control_part(packet.control, {lift.lowered_percentage(), lift.lifted_percentage()}, record, raw);
    arrived = true;
  }
  if ((packet.flags & ThreadComm::kSvData50HzFresh) != 0) {
    store_lintrel_hz50_part(packet.hz50, record, raw);
    arrived = true;
  }
  // A packet with neither fresh flag leaves the arrival time alone, so the raw copy goes on
  // ageing.
  if (arrived) arrived_us_[static_cast<std::size_t>(module)] = links_.clock.monotonic_us();
  // The sender sets this bit in every packet of a module it hears.
  if (module == 0) block_.module_present = (packet.flags & ThreadComm::kSvDataAlways) != 0 ? 1 : 0;
  mark_lintrel_raw_lifted(record, raw);
}

// Neither CPM patch marks the block changed or renews the arrival time: a stale raw copy stays
// stale however many of these packets come.
void LintrelBlock::copy_cpm_true_speed(const ThreadComm::DcCpmTrueSpeedPacket& packet) {
  patch_lintrel_raw_true_speed(packet, raw_[0]);
}

void LintrelBlock::copy_cpm_accels(const ThreadComm::DcCpmAccelsPacket& packet) {
  patch_lintrel_raw_accels(packet, raw_[0]);
}

void LintrelBlock::process_lintrel_events(const ThreadComm::DcLnmEventDataPacket& packet, int system_mode,
                                          const veltrin::config::ConfigRef& config) {
  const int module = packet.module_index;
  if (!lnm_valid_module(module)) return;
  // Starts at zero, so when events are ignored the object is still given words, all of them clear.
  std::array<uint8_t, kLintrelEventWordBytes> words{};
  if (!config.config().lintrel().ignore_lnm_events()) {
    // std::copy returns the position after the last code, which is where the extra bytes continue.
    const auto end = std::copy(std::begin(packet.codes), std::end(packet.codes), words.begin());
    std::copy(std::begin(packet.extra), std::end(packet.extra), end);
  }
  // Must be a copy, as note_event_changes compares it with the same record afterwards.
  const GuiLintrelModule before = block_.modules[static_cast<std::size_t>(module)];
  events_[static_cast<std::size_t>(module)].take_event_words(words, lintrel_event_mask(system_mode));
  note_event_changes(module, before);
}

void LintrelBlock::note_event_changes(int module, const GuiLintrelModule& before) {
  const GuiLintrelModule& after = block_.modules[static_cast<std::size_t>(module)];
  if (after.event_states != before.event_states || after.component_states != before.component_states) dirty_ = true;
}

void LintrelBlock::lintrel_event_step(int32_t comm_reset_pending, int32_t field_changed) {
  const veltrin::config::PlanterConfig& config = links_.config.config();
  const int64_t now_us = links_.clock.monotonic_us();
  // Comes before the event objects run, because the posts they cause read the drive counts from
  // block_.
  fill_lintrel_planter_fields(config, block_);
  const LintrelConditionInputs inputs{config,        links_.info,
                                      links_.drives, links_.speed.ground_speed,
                                      now_us,        comm_reset_pending == 1 || field_changed == 1};
  // Taken before the conditions run, so that states they set count as changes too.
  const std::array<GuiLintrelModule, kLintrelModules> before = block_.modules;
  conditions_.step(inputs, block_, links_.post);
  for (int module = 0; module < kLintrelModules; ++module) {
    events_[static_cast<std::size_t>(module)].evaluate();
    note_event_changes(module, before[static_cast<std::size_t>(module)]);
  }
  // A change inside the interval is not lost, as dirty_ stays set: after a send at 1,000,000 us, a
  // step at 1,080,000 holds it back and one at 1,101,000 sends it.
  if (dirty_ && now_us - last_sent_us_ > kLnmSendIntervalUs) send_lintrel_block();
}

void LintrelBlock::send_lintrel_block() {
  post_gui_block(GUI_DATA_IN_MOTION_DATA, block_);
  last_sent_us_ = links_.clock.monotonic_us();
  dirty_ = false;
}

void LintrelBlock::clear_lintrel_block() {
  block_ = {};
  raw_ = {};
  // Sent directly, without waiting for the 100 ms interval; the next periodic send is then timed
  // from here.
  send_lintrel_block();
}

void LintrelBlock::copy_lintrel_legacy(int module, std::span<uint8_t, kLegacyBlockBytes> block) const {
  if (!lnm_valid_module(module)) return;
  const auto index = static_cast<std::size_t>(module);
  const std::optional<int64_t>& arrived = arrived_us_[index];
  // Without a fresh copy the caller's bytes are left as they were, but the rates below are still
  // written.
  if (arrived && links_.clock.monotonic_us() - *arrived < kLnmFreshUs) {
    std::copy(raw_[index].begin(), raw_[index].end(), block.begin());
  }
  for (int i = 0; i < kVrDrivesPerLintrel; ++i) {
    const vr_drive_slot_t& drive = links_.drives.drive[index * kVrDrivesPerLintrel + static_cast<std::size_t>(i)];
    const double rate = drive.tank[0].rate;
    // The factor follows the section state: a fluid rate of 12.34 is stored as 123, while a rate
    // of 34567 in a section that is neither fluid nor granular is stored as 345.
    const double scaled =
        lnm_liquid_drive_state(drive.section_state) ? rate * kLnmLiquidRateScale : rate / kLnmSeedRateDivisor;
    lnm_put_int16(block, kLnmLegacyDriveRates + 2 * i, lnm_legacy_rate(scaled));
  }
  for (int i = 0; i < kVrSerialsPerLintrel; ++i) {
    const vr_serial_drive_t& serial = links_.drives.serial[index * kVrSerialsPerLintrel + static_cast<std::size_t>(i)];
    lnm_put_int16(block, kLnmLegacySerialRates + 2 * i, lnm_legacy_rate(serial.rate / kLnmSeedRateDivisor));
  }
}
