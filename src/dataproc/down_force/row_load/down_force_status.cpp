/*
 * Turns each row-unit packet into the down-force status of the rows and the planter. update_rows
 * runs read_row and update_row_figures over the used rows, which gather a shared UpdateSums;
 * finish_planter averages it, and feed_windows and evaluate_events then bring the longer windows
 * and event flags up to date. The results go to the GUI, to the supervisor's block and, with a
 * Nimbrel module, out as a command. The order counts: the planter's statuses come from the rows',
 * and demote_statuses then fits the rows' to the planter's. Pass statistics grow alongside until
 * close_pass or reset sends a summary and clears them.
 */
#include "dataproc/down_force/row_load/down_force_status.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/down_force/down_force_conversion.h"
#include "config_manager/change_classes.h"
#include "dataproc/down_force/control/down_force_supervisor.h"
#include "dataproc/down_force/down_force_settings.h"
#include "debuglog/debug_log.h"
#include "i18n/text_spec.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"
#include "util/format_check.h"
#include "util/row_list_text.h"

namespace {

using veltrin::config::PlanterConfig;

constexpr uint8_t kRowUnitLoadPresent = 0x40;
constexpr uint8_t kRowUnitDirectReading = 0x80;
// One 16-bit word carries two marks and the pressure: 0xC12C is valid, without attention, at
// pressure 300. The attention mark is inverted, so a cleared bit asks for attention.
constexpr uint16_t kStatusValid = 0x8000;
constexpr uint16_t kStatusNoAttention = 0x4000;
constexpr uint16_t kCommandPressureMask = 0x3FFF;
constexpr float kOutOfRangeLoad = 950.0f;
constexpr float kOutOfRangeEvent = 1500.0f;
constexpr float kFigureClamp = 999.0f;
// range_flags is split in two: the low nibble is rewritten with each reading, the high one holds
// the event until it is cleared.
constexpr uint8_t kRangeOutside = 0x01;
constexpr uint8_t kRangeEvent = 0x10;
// Split the same way: the low nibble records that the row was seen, the high one the event.
constexpr uint8_t kIntermittentSeen = 0x01;
constexpr uint8_t kIntermittentEvent = 0x10;
constexpr uint8_t kClearCounterLimit = 30;

// In system modes 1 and 2 the pass, the medium and long windows and the event tests stand still.
bool accumulating_mode(int32_t system_mode) { return system_mode != 1 && system_mode != 2; }

float clamp_figure(float value) { return std::clamp(value, -kFigureClamp, kFigureClamp); }

// Rounds to nearest from 0 up, 41.5 to 42. Below 0 the cast cuts towards zero, so -1.6 gives -1;
// callers replace negative margins by 0 first.
int32_t half_up(float value) { return static_cast<int32_t>(value + 0.5f); }

void clear_pair(DownForceEventPair& pair) { pair = {0, 0}; }

// Sets on the set condition; otherwise counts towards clearing when `counts`.
void step_pair(DownForceEventPair& pair, bool set, bool counts) {
  if (set) {
    pair = {1, 0};
  } else if (counts) {
    // Thirty counted updates bring the count to 30 and the next one clears the pair. They need not
    // be consecutive, but setting again starts the count over. An update that neither sets nor
    // counts leaves the pair as it is.
    if (pair.clear_count >= kClearCounterLimit) {
      pair = {0, 0};
    } else {
      ++pair.clear_count;
    }
  }
}

// Leaves low_variation and unique_load alone; clear_all_events adds those two.
void clear_removing_events(DownForceRowStatus& row) {
  clear_pair(row.negative_load);
  clear_pair(row.high_load);
  clear_pair(row.excessive_variation);
  row.range_flags = static_cast<uint8_t>(row.range_flags & ~kRangeEvent);
  row.intermittent_state = 0;
  row.intermittent_count = 0;
}

void clear_all_events(DownForceRowStatus& row) {
  clear_removing_events(row);
  clear_pair(row.low_variation);
  clear_pair(row.unique_load);
}

// A planter status of none blanks the row's, and a normal row is marked when the planter is not
// normal. A row with a warning of its own keeps it.
void demote(uint8_t& status, int32_t planter_status) {
  if (planter_status == 0) {
    status = kDownForceStatusNone;
  } else if (planter_status != kDownForceStatusNormal && status == kDownForceStatusNormal) {
    status = kDownForceStatusNormalOtherWarns;
  }
}

// Statuses, averages and counters 0, the in-range nibble clear.
void clear_figures(DownForceRowStatus& status) {
  status.row_status = status.margin_status = status.ground_contact_status = kDownForceStatusNone;
  status.out_of_range_count = status.high_margin_count = status.low_ground_contact_count = 0;
  status.high_variation_count = 0;
  status.average_load = status.average_margin = status.average_variation = 0.0f;
  status.low_margin = status.average_ground_contact = 0.0f;
  status.range_flags = static_cast<uint8_t>(status.range_flags & 0xF0);
}

// The second-lowest margin of the window (the only one of a single sample,
// 0 when empty).
float second_lowest_margin(const SampleWindow& window) {
  if (window.empty()) return 0.0f;
  float lowest = window.at(0).margin;
  float second = std::numeric_limits<float>::infinity();
  // Keeps the two smallest in one pass: margins 40, 12, 30 end with 12 and 30, so a single low
  // outlier does not set the figure. Equal margins count separately: 12 and 12 give 12.
  for (std::size_t i = 1; i < window.size(); ++i) {
    const float margin = window.at(i).margin;
    if (margin < lowest) {
      second = lowest;
      lowest = margin;
    } else if (margin < second) {
      second = margin;
    }
  }
  return window.size() == 1 ? lowest : second;
}

}  // namespace

// This update's sums over the contributing rows.
struct DownForceRows::UpdateSums {
  int contributing = 0;
  // The two sample_ sums add up this packet's readings; the sums from load on add up the rows'
  // window averages.
  double sample_margin = 0.0;
  double sample_ground_contact = 0.0;
  double load = 0.0;
  double margin = 0.0;
  double variation = 0.0;
  double low_margin = 0.0;
  double ground_contact = 0.0;
  // Stays -1 until the first contributing row gives its count, since 0 is a real count.
  int32_t lowest_high_variation = -1;
  bool planting_update = false;
};

void DownForceRows::post() { outputs_.post_gui(GUI_DATA_IN_DOWN_FORCE, &status_, sizeof status_); }

// System mode 4 sends no summary.
void DownForceRows::send_pass_summary(int32_t system_mode) {
  if (system_mode == 4) return;
  auto command = std::make_unique<ThreadComm::comm_in_kv_pass_summary_data_cmd>();
  command->value[0] = static_cast<int32_t>(std::lround(status_.pass_low_margin));
  command->value[1] = half_up(status_.pass_ground_contact);
  outputs_.send_command(std::move(command));
}

// Clears the recent windows and the pass in any case. With either flag set it also empties the
// longer windows, clears the events and lifts the fault and attention marks. The popup and the row
// packets follow only when this freed a load cell that was present, enabled and faulted.
void DownForceRows::reset(const PlanterConfig& config, bool flag_a, bool flag_b, int32_t system_mode,
                          DownForceSupervisor& control) {
  control.send_low_thresholds(config, false);
  for (RowWindows& windows : windows_) windows.recent.clear();
  queues_ready_ = true;
  std::array<int32_t, kDownForceBlockRows> enabled_again{};
  bool any_enabled_again = false;
  if (flag_a || flag_b) {
    for (std::size_t r = 0; r < windows_.size(); ++r) {
      windows_[r].short_term.clear();
      windows_[r].medium.clear();
      windows_[r].long_term.clear();
      DownForceRowStatus& row = status_.rows[r];
      const uint8_t flags = row.sensor_flags;
      if ((flags & kLoadSensorPresent) != 0 && (flags & kLoadSensorDisabled) == 0 &&
          (flags & kLoadSensorFaulted) != 0) {
        enabled_again[r] = 1;
        any_enabled_again = true;
      }
      clear_all_events(row);
      // A fault that persists comes back with the row's next reading in read_row.
      row.sensor_flags = static_cast<uint8_t>(flags & ~(kLoadSensorFaulted | kLoadSensorAttention));
    }
  }
  pass_.clear();
  status_.pass_low_margin = 0.0f;
  status_.pass_ground_contact = 0.0f;
  // Sent after the two figures were zeroed, so the summary reports an empty pass.
  send_pass_summary(system_mode);
  post();
  if (!any_enabled_again) return;
  // Sent at once with the lifted marks, not left to row_packets_due_, which waits for the end of
  // an update.
  control.send_row_packets(status_);
  const std::string rows = row_list_string(enabled_again, 1);
  const bool one = std::count(enabled_again.begin(), enabled_again.end(), 1) == 1;
  const TextSpec format = one ? TextSpec{0, "The load cell on row %s is now enabled.", nullptr}
                              : TextSpec{0, "The load cells on rows %s are now enabled.", nullptr};
  outputs_.show_popup(format_message_with_string(TextArg(format), rows.c_str()));
}

// Reads one row's entry into its status, its sample and its recent window, then decides whether
// the row contributes. Changes of the disabled, faulted or selected state only set
// row_packets_due_, so update_rows sends the row packets once, however many rows changed.
void DownForceRows::read_row(int row, const ThreadComm::DcRowUnitPacket& packet, const PlanterConfig& config,
                             const DownForceRowInputs& in, UpdateSums& sums) {
  const auto r = static_cast<std::size_t>(row);
  DownForceRowStatus& status = status_.rows[r];
  const auto& sensor = config.sensors().load().row(row);
  status.calibration_factor = sensor.gain();
  status.zero_offset = sensor.zero_offset();
  const ThreadComm::DcRowUnitEntryA entry = packet.entries[r];
  const bool disabled = !sensor.enabled();
  // Built beside the old flags rather than written at once, because comparing the two is how a
  // changed sensor setting is noticed.
  const auto with_disabled = static_cast<uint8_t>(disabled ? status.sensor_flags | kLoadSensorDisabled
                                                           : status.sensor_flags & ~kLoadSensorDisabled);
  // Without a load reading the row is blanked and leaves early; its windows get no sample.
  if ((entry.flags & kRowUnitLoadPresent) == 0) {
    if (with_disabled != status.sensor_flags) row_packets_due_ = true;
    clear_absent_row(row, false, disabled);
    return;
  }
  if (with_disabled != status.sensor_flags) row_packets_due_ = true;
  status.sensor_flags = static_cast<uint8_t>(with_disabled | kLoadSensorPresent);

  const bool direct = (entry.reports & kRowUnitDirectReading) != 0;
  const uint16_t status_word = packet.details[r].pressure_and_valid;
  if (direct) {
    // Brings a direct reading onto the raw scale: 0 gives 26987 and 100 gives 27594.
    status.raw_reading = static_cast<int32_t>(std::lround(entry.average_bits * 6.0719 + 26987.3));
    // One direct row sets this for the whole planter; update_rows zeroes it before the rows are
    // read.
    status_.direct_reading = 1;
  } else {
    status.raw_reading = entry.average_bits;
  }
  const ThreadComm::DcRowUnitGroup groups[] = {entry.group1, entry.group2, entry.group3, entry.group4, entry.group5};
  // The margin uses the lowest of the five group minimums, the contact the mean of what each group
  // leaves below 100. Groups too low for 0, 0, 10, 20 and 20 percent give 450 / 5 = 90.
  uint16_t minimum = groups[0].minimum;
  float contact = 0.0f;
  for (const ThreadComm::DcRowUnitGroup& group : groups) {
    minimum = std::min(minimum, static_cast<uint16_t>(group.minimum));
    contact += 100.0f - static_cast<float>(group.too_low_pct);
  }
  contact /= static_cast<float>(std::size(groups));
  DownForceSample sample;
  sample.load = packet.average_lbs[r];
  const float factor = status.calibration_factor;
  // A direct minimum just loses 250, so 290 gives 40. Otherwise the offset comes off, the gain is
  // applied and 20 is taken away: with offset 27000 and gain 0.12, a minimum of 27500 gives 500 x
  // 0.12 - 20 = 40.
  sample.margin = direct ? static_cast<float>(minimum) - 250.0f
                         : (static_cast<float>(minimum) - static_cast<float>(status.zero_offset)) * factor - 20.0f;
  sample.variation = direct ? static_cast<float>(entry.std_dev_bits) : static_cast<float>(entry.std_dev_bits) * factor;
  // A contact outside 0 to 100 becomes 0; it is not clamped to the nearer end.
  sample.ground_contact = contact < 0.0f || contact > 100.0f ? 0.0f : contact;
  samples_[r] = sample;

  // Kalvorn systems skip this test, so a large load does not keep their rows from contributing.
  const bool outside =
      !ThreadComm::kalvorn_down_force(config) && (sample.load < -kOutOfRangeLoad || sample.load > kOutOfRangeLoad);
  status.range_flags = static_cast<uint8_t>((status.range_flags & 0xF0) | (outside ? kRangeOutside : 0));
  windows_[r].recent.push(sample);

  // Step 4: the fault state.
  const bool faulted = direct ? (status_word & kStatusValid) == 0 : in.row_failed[r];
  const bool was_faulted = (status.sensor_flags & kLoadSensorFaulted) != 0;
  if (faulted != was_faulted) {
    row_packets_due_ = true;
    if (down_force_debug_on()) {
      if (faulted) {
        debug_printf(DLOG_TS "Pin %d faulted\n", get_current_time_us(), row);
      } else {
        debug_printf(DLOG_TS "Pin %d no longer faulted\n", get_current_time_us(), row);
      }
    }
  }
  uint8_t flags = status.sensor_flags;
  flags = static_cast<uint8_t>(faulted ? flags | kLoadSensorFaulted : flags & ~kLoadSensorFaulted);
  flags = static_cast<uint8_t>(in.row_attention[r] ? flags | kLoadSensorAttention : flags & ~kLoadSensorAttention);
  status.sensor_flags = flags;
  // A direct row is selected when its no-attention bit is clear; in.row_selected selects a row of
  // either kind.
  const uint8_t selected = (direct && (status_word & kStatusNoAttention) == 0) || in.row_selected[r] ? 1 : 0;
  if (selected != status.selected) row_packets_due_ = true;
  status.selected = selected;

  // Step 5: contributing rows feed this update's sums and the pass.
  contributing_[r] = (flags & (kLoadSensorDisabled | kLoadSensorFaulted)) == 0 && (status.range_flags & 0x0F) == 0;
  // Faulted and out-of-range rows still get figures and statuses of their own, but they stay out
  // of the planter's averages and the pass.
  if (!contributing_[r]) return;
  ++sums.contributing;
  sums.sample_margin += sample.margin;
  sums.sample_ground_contact += sample.ground_contact;
  if (in.planting && accumulating_mode(in.system_mode)) {
    // Set by however many rows, it still counts as a single planting update in finish_planter.
    sums.planting_update = true;
    pass_.add_margin(sample.margin);
    pass_.add_ground_contact(sample.ground_contact, in.ground_speed);
  }
}

// Works the row's figures out of its recent window, then steps counters that hold a status back
// until a condition has lasted several updates. A contributing row finally adds its averages to
// sums.
void DownForceRows::update_row_figures(int row, const DownForceRowInputs& in, const DownForceSupervisor& control,
                                       float crop_limit, UpdateSums& sums) {
  const auto r = static_cast<std::size_t>(row);
  DownForceRowStatus& status = status_.rows[r];
  SampleWindow& recent = windows_[r].recent;
  const std::size_t length = in.nimbrel_present ? kRecentWindowNimbrel : kRecentWindow;
  // The full window is used only from the second planting update in a row. Before that it is cut
  // to one sample, so readings from before planting do not mix into the averages.
  recent.trim(in.planting && planting_before_ ? length : 1);
  status.average_load = clamp_figure(recent.average_load());
  status.average_margin = clamp_figure(recent.average_margin());
  status.average_variation = clamp_figure(recent.average_variation());
  status.average_ground_contact = recent.average_ground_contact();
  const float low = second_lowest_margin(recent);
  status.low_margin = std::clamp(low, 0.0f, kFigureClamp);

  // Step 7: counters and statuses.
  status.out_of_range_count =
      (status.range_flags & 0x0F) != 0 ? static_cast<uint8_t>(std::min(status.out_of_range_count + 1, 10)) : 0;
  // Under active control the limit follows the target: a target of 100 makes margins above 120
  // high.
  const float margin_limit =
      control.enabled_and_active() ? control.block().margin_target + 20.0f : kDownForceHighMarginLimit;
  // Stops at 10 and falls to 0 with the first margin within the limit, so the warning comes with
  // the tenth high update in a row and goes at once.
  status.high_margin_count =
      status.low_margin > margin_limit ? static_cast<uint8_t>(std::min(status.high_margin_count + 1, 10)) : 0;
  // The same scheme with 6 updates. With a crop limit of 80, a contact of 79.9 counts and 80
  // resets.
  status.low_ground_contact_count = crop_limit > status.average_ground_contact
                                        ? static_cast<uint8_t>(std::min(status.low_ground_contact_count + 1, 6))
                                        : 0;
  // Not capped like the counters above. finish_planter takes the lowest count of the contributing
  // rows, which tells for how many updates all of them have been above 5.
  status.high_variation_count = status.average_variation > 5.0f ? status.high_variation_count + 1 : 0;
  status.margin_status = status.high_margin_count >= 10 ? kDownForceStatusWarning : kDownForceStatusNormal;
  status.ground_contact_status =
      status.low_ground_contact_count >= 6 ? kDownForceStatusWarning : kDownForceStatusNormal;
  // Out of range outranks the two warnings.
  if (status.out_of_range_count >= 10) {
    status.row_status = kDownForceStatusOutOfRange;
  } else if (status.margin_status == kDownForceStatusWarning ||
             status.ground_contact_status == kDownForceStatusWarning) {
    status.row_status = kDownForceStatusWarning;
  } else {
    status.row_status = kDownForceStatusNormal;
  }
  if (!contributing_[r]) return;
  sums.load += status.average_load;
  sums.margin += status.average_margin;
  sums.variation += status.average_variation;
  sums.low_margin += status.low_margin;
  sums.ground_contact += status.average_ground_contact;
  if (sums.lowest_high_variation < 0 || status.high_variation_count < sums.lowest_high_variation) {
    sums.lowest_high_variation = status.high_variation_count;
  }
}

// Blanks a row that gives no load reading. With beyond set, the row lies past the planter's rows
// or sensors and loses its fault, attention and selection too; a row within them keeps these while
// it is silent.
void DownForceRows::clear_absent_row(int row, bool beyond, bool disabled) {
  const auto r = static_cast<std::size_t>(row);
  DownForceRowStatus& status = status_.rows[r];
  contributing_[r] = false;
  uint8_t flags = static_cast<uint8_t>(status.sensor_flags & ~(kLoadSensorPresent | kLoadSensorDisabled));
  if (disabled) flags |= kLoadSensorDisabled;
  if (beyond) {
    if ((flags & kLoadSensorFaulted) != 0 || status.selected == 1) row_packets_due_ = true;
    flags = static_cast<uint8_t>(flags & ~(kLoadSensorFaulted | kLoadSensorAttention));
    status.selected = 0;
  }
  // Only the disabled bit is compared, so a row that merely goes absent does not cause row
  // packets.
  if ((flags & kLoadSensorDisabled) != (status.sensor_flags & kLoadSensorDisabled)) row_packets_due_ = true;
  status.sensor_flags = flags;
  clear_figures(status);
}

// Averages the sums over the contributing rows, raises the planter's warnings from the rows' and
// then brings the pass counts up to date.
void DownForceRows::finish_planter(const DownForceRowInputs& in, UpdateSums& sums) {
  int active = 0;
  bool any_present = false;
  bool margin_warning = false;
  bool contact_warning = false;
  for (const DownForceRowStatus& row : status_.rows) {
    const uint8_t flags = row.sensor_flags;
    any_present = any_present || (flags & kLoadSensorPresent) != 0;
    // Out-of-range rows are counted here although they do not contribute, so active can exceed
    // sums.contributing.
    if ((flags & kLoadSensorPresent) != 0 && (flags & (kLoadSensorDisabled | kLoadSensorFaulted)) == 0) ++active;
    // A disabled or faulted row does not raise the planter's warnings, whatever its own status
    // says.
    if ((flags & (kLoadSensorDisabled | kLoadSensorFaulted)) != 0) continue;
    margin_warning = margin_warning || row.margin_status == kDownForceStatusWarning;
    contact_warning = contact_warning || row.ground_contact_status == kDownForceStatusWarning;
  }
  status_.active_sensors = static_cast<uint8_t>(active);
  if (sums.contributing > 0) {
    const auto n = static_cast<double>(sums.contributing);
    status_.average_load = static_cast<float>(sums.load / n);
    status_.average_margin = static_cast<float>(sums.margin / n);
    status_.average_variation = static_cast<float>(sums.variation / n);
    status_.average_low_margin = std::clamp(static_cast<float>(sums.low_margin / n), 0.0f, kFigureClamp);
    status_.average_ground_contact = static_cast<float>(sums.ground_contact / n);
    status_.lowest_high_variation_count = std::max(sums.lowest_high_variation, 0);
    // Counts updates in a row with an average below 5; one at 5 or more starts it over.
    status_.low_variation_updates = status_.average_variation < 5.0f ? status_.low_variation_updates + 1 : 0;
    status_.margin_status = margin_warning ? kDownForceStatusWarning : kDownForceStatusNormal;
    status_.ground_contact_status = contact_warning ? kDownForceStatusWarning : kDownForceStatusNormal;
    status_.overall_status =
        status_.margin_status == kDownForceStatusWarning || status_.ground_contact_status == kDownForceStatusWarning
            ? kDownForceStatusWarning
            : kDownForceStatusNormal;
  } else {
    status_.average_load = status_.average_margin = status_.average_variation = 0.0f;
    status_.average_low_margin = status_.average_ground_contact = 0.0f;
    status_.lowest_high_variation_count = 0;
    status_.low_variation_updates = 0;
    status_.margin_status = status_.ground_contact_status = 0;
    // With sensors present but none contributing the planter stays normal overall, while its
    // margin and contact statuses are none, which makes demote_statuses blank those of the rows.
    status_.overall_status = any_present ? kDownForceStatusNormal : 0;
  }
  if (!accumulating_mode(in.system_mode)) return;
  const int32_t current = sums.contributing;
  // The pass's row count takes the first value and follows it down at any time, but rises only
  // until the pass is full. With 16 rows and 16 x 180 = 2880 margins held, a seventeenth row no
  // longer raises it.
  if (pass_.pass_rows == 0 || current < pass_.pass_rows || (current > pass_.pass_rows && !pass_.full())) {
    pass_.pass_rows = current;
  }
  if (sums.planting_update) ++pass_.planting_updates;
}

// The short window lives only while planting and is emptied as soon as planting stops. The medium
// and long ones just take no samples when lifted or stopped, so they carry on afterwards where
// they left off.
void DownForceRows::feed_windows(int row, const DownForceRowInputs& in) {
  const auto r = static_cast<std::size_t>(row);
  if ((status_.rows[r].sensor_flags & kLoadSensorPresent) == 0) return;
  RowWindows& windows = windows_[r];
  const DownForceSample& sample = samples_[r];
  if (in.planting) {
    windows.short_term.push(sample);
    windows.short_term.trim(kShortWindow);
  } else {
    windows.short_term.clear();
  }
  if (in.planting && !in.lifted && accumulating_mode(in.system_mode)) {
    windows.medium.push(sample);
    windows.medium.trim(kMediumWindow);
    windows.long_term.push(sample);
    windows.long_term.trim(kLongWindow);
  }
}

// Runs after feed_windows, so the windows already hold this update's sample. The set and clear
// limits lie apart to keep an event from flickering.
void DownForceRows::evaluate_events(int row, const DownForceRowInputs& in) {
  const auto r = static_cast<std::size_t>(row);
  DownForceRowStatus& status = status_.rows[r];
  const uint8_t flags = status.sensor_flags;
  const bool offset_changed = status.zero_offset != previous_offsets_[r];
  // Stored before the early returns, so a new offset counts as a change for one update only.
  previous_offsets_[r] = status.zero_offset;
  if (!accumulating_mode(in.system_mode) || in.demo || (flags & kLoadSensorDisabled) != 0) {
    clear_all_events(status);
    return;
  }
  if ((flags & kLoadSensorPresent) == 0) {
    // clear_all_events wipes the intermittent state as well, so it is saved here and put back for
    // a row that had been seen before.
    const uint8_t intermittent = status.intermittent_state;
    const uint8_t count = status.intermittent_count;
    clear_all_events(status);
    if ((intermittent & kIntermittentSeen) == 0) return;
    status.intermittent_state = intermittent;
    // The cap keeps the 8-bit count from wrapping to 0. The event comes with the tenth update in a
    // row without the row.
    status.intermittent_count = static_cast<uint8_t>(std::min(count + 1, 255));
    if (status.intermittent_count > 9) status.intermittent_state |= kIntermittentEvent;
    return;
  }
  // The event outlasts the row's return; only the count of missed updates starts over.
  status.intermittent_state =
      static_cast<uint8_t>((status.intermittent_state & kIntermittentEvent) | kIntermittentSeen);
  status.intermittent_count = 0;
  // A new zero offset drops the load and range events but not those of the variation. The tests
  // below can set them again in this same update.
  if (offset_changed) {
    clear_pair(status.negative_load);
    clear_pair(status.high_load);
    status.range_flags = static_cast<uint8_t>(status.range_flags & ~kRangeEvent);
  }
  const SampleWindow& short_term = windows_[r].short_term;
  // Ten samples, so none of the three short-window events can be set during the first nine
  // planting updates.
  const bool short_full = short_term.size() > 9;
  const float load = short_term.average_load();
  const float variation = short_term.average_variation();
  // Counts towards clearing on any update that does not set it, even with the window emptied after
  // planting.
  step_pair(status.negative_load, short_full && variation > 10.0f && load < -10.0f, true);
  // Sets above 950 and counts only below 500; a load of 700 leaves the pair as it is.
  step_pair(status.high_load, short_full && load > 950.0f, short_full && load < 500.0f);
  step_pair(status.excessive_variation, short_full && variation > 300.0f, short_full && variation < 200.0f);
  const SampleWindow& medium = windows_[r].medium;
  // At least 62 samples.
  const bool medium_full = medium.size() > 61;
  const float medium_variation = medium.average_variation();
  // Sets below 4 and counts above 10, so a variation of 6 does neither. Being lifted blocks the
  // setting but not the counting.
  step_pair(status.low_variation, medium_full && medium_variation < 4.0f && in.planting && !in.lifted,
            medium_full && medium_variation > 10.0f && in.planting);
  const float sample_load = samples_[r].load;
  // One sample is enough, with no window and no clearing count. The mark stays until the events
  // are cleared or the zero offset changes.
  if (sample_load < -kOutOfRangeEvent || sample_load > kOutOfRangeEvent) status.range_flags |= kRangeEvent;
}

// Looks for a row whose long-term load stands apart from the others. Each call judges a single
// row: the first one already flagged, or else the one furthest off.
void DownForceRows::evaluate_unique_load(int rows, const DownForceRowInputs& in, bool kalvorn) {
  std::array<int, kDownForceBlockRows> qualifying{};
  int count = 0;
  for (int row = 0; row < rows; ++row) {
    DownForceRowStatus& status = status_.rows[static_cast<std::size_t>(row)];
    const uint8_t flags = status.sensor_flags;
    if (kalvorn || in.demo || (flags & kLoadSensorPresent) == 0 || (flags & kLoadSensorDisabled) != 0) {
      clear_pair(status.unique_load);
      continue;
    }
    // A row that fails this test is left out of the comparison but keeps its flag, unlike the rows
    // cleared above.
    if ((flags & kLoadSensorFaulted) == 0 && (status.range_flags & 0x0F) == 0 &&
        windows_[static_cast<std::size_t>(row)].long_term.size() >= kLongWindow) {
      qualifying[static_cast<std::size_t>(count++)] = row;
    }
  }
  // Two rows always lie equally far from each other, so it takes three to tell which one stands
  // out.
  if (count < 3) return;
  double total = 0.0;
  for (int i = 0; i < count; ++i) total += windows_[static_cast<std::size_t>(qualifying[i])].long_term.average_load();
  int candidate = -1;
  double candidate_difference = -1.0;
  for (int i = 0; i < count; ++i) {
    const int row = qualifying[static_cast<std::size_t>(i)];
    const double own = windows_[static_cast<std::size_t>(row)].long_term.average_load();
    // Measured against the mean of the other rows, so a row's own load does not hide its
    // difference. Loads 300, 310 and 500 give 105, 90 and 195, and the third row becomes the
    // candidate.
    const double difference = std::fabs(own - (total - own) / (count - 1));
    // A flagged row stays the candidate even when another is further off; otherwise its clearing
    // count would stop.
    if (status_.rows[static_cast<std::size_t>(row)].unique_load.flag != 0) {
      candidate = row;
      candidate_difference = difference;
      break;
    }
    if (difference > candidate_difference) {
      candidate = row;
      candidate_difference = difference;
    }
  }
  DownForceEventPair& pair = status_.rows[static_cast<std::size_t>(candidate)].unique_load;
  // Unlike in step_pair, a renewed excess does not restart the count, so updates at 100 or below
  // add up towards clearing even with excesses between them.
  if (candidate_difference > 100.0) {
    pair.flag = 1;  // the counter keeps its value
  } else if (pair.clear_count >= kClearCounterLimit) {
    pair = {0, 0};
  } else {
    ++pair.clear_count;
  }
  if (down_force_debug_on()) {
    debug_printf(DLOG_TS "Pin event 415:\t%d\t%.0f\t%d\t%d\n", get_current_time_us(), candidate, candidate_difference,
                 int{pair.flag}, int{pair.clear_count});
  }
}

void DownForceRows::log_row_events(int row) const {
  const auto r = static_cast<std::size_t>(row);
  const DownForceRowStatus& s = status_.rows[r];
  const RowWindows& w = windows_[r];
  debug_printf(
      DLOG_TS "Pin events(%d):\t%.0f %0.f\t%d %.0f %.0f\t%d %.0f %.0f\t%d %.0f %.0f\t%d %d\t%d %d\t%d %d\t%d %d\n",
      get_current_time_us(), row, static_cast<double>(s.average_load), static_cast<double>(s.average_variation),
      static_cast<int>(w.short_term.size()), w.short_term.load_sum(), w.short_term.variation_sum(),
      static_cast<int>(w.medium.size()), w.medium.load_sum(), w.medium.variation_sum(),
      static_cast<int>(w.long_term.size()), w.long_term.load_sum(), w.long_term.variation_sum(),
      int{s.negative_load.flag}, int{s.high_load.flag}, int{s.excessive_variation.flag}, int{s.low_variation.flag},
      int{s.unique_load.flag}, int{s.range_flags}, int{s.out_of_range_count}, int{s.row_status});
}

// update_row_figures writes the statuses afresh with each update, so a demotion does not carry
// over. It comes after log_row_events, which therefore prints the row's own status.
void DownForceRows::demote_statuses(int rows) {
  for (int row = 0; row < rows; ++row) {
    DownForceRowStatus& status = status_.rows[static_cast<std::size_t>(row)];
    demote(status.row_status, status_.overall_status);
    demote(status.margin_status, status_.margin_status);
    demote(status.ground_contact_status, status_.ground_contact_status);
  }
}

// Copies commanded pressure and net force of the direct rows into the supervisor's block; rows
// without a direct reading keep their last values there.
void DownForceRows::store_pressures(const ThreadComm::DcRowUnitPacket& packet, const PlanterConfig& config,
                                    const DownForceRowInputs& in, DownForceSupervisor& control, bool kalvorn) {
  DownForceControlState& block = control.block();
  double commanded_sum = 0.0;
  double net_force_sum = 0.0;
  int contributing = 0;
  for (std::size_t r = 0; r < status_.rows.size(); ++r) {
    const uint8_t flags = status_.rows[r].sensor_flags;
    if ((flags & kLoadSensorPresent) == 0 || (packet.entries[r].reports & kRowUnitDirectReading) == 0) continue;
    const uint16_t commanded = packet.details[r].pressure_and_valid & kCommandPressureMask;
    const int16_t net_force = packet.entries[r].net_force_lbs;
    block.rows[r].command_pressure = commanded;
    block.rows[r].net_applied_force = net_force;
    // The row's own values are stored above in any case; only contributing rows enter the
    // averages.
    if (!contributing_[r]) continue;
    commanded_sum += commanded;
    net_force_sum += net_force;
    ++contributing;
  }
  // Outside Kalvorn systems a module state of 1 leaves the block's averages untouched, as does an
  // update without a contributing direct row.
  if (contributing > 0 && (kalvorn || in.nimbrel_module_state != 1)) {
    block.down_pressure = static_cast<float>(commanded_sum / contributing);
    block.down_force = veltrin::config::down_force_pressure_to_force(config, block.down_pressure, false);
    block.net_applied_force = static_cast<float>(net_force_sum / contributing);
  }
  if (kalvorn) control.post();
}

void DownForceRows::update_rows(const ThreadComm::DcRowUnitPacket& packet, const PlanterConfig& config,
                                const DownForceRowInputs& in, DownForceSupervisor& control) {
  const bool kalvorn = ThreadComm::kalvorn_down_force(config);
  // Until a reset has run, the first update does it itself, without the flags, so events and
  // faults stay as they are.
  if (!queues_ready_) reset(config, false, false, in.system_mode, control);
  const int rows = down_force_row_count(config);
  const int sensors = down_force_sensor_count(config);
  // A row is read only when it has both a configured row and a sensor.
  const int used = std::min(rows, sensors);
  status_.row_count = static_cast<uint8_t>(rows);
  const float crop_limit = veltrin::config::active_crop(config).ground_contact_alert_limit();
  status_.ground_contact_alert_limit = crop_limit;
  status_.ground_contact_scale = 100.0f;
  status_.active_sensors = 0;
  status_.direct_reading = 0;

  UpdateSums sums;
  for (int row = 0; row < used; ++row) {
    read_row(row, packet, config, in, sums);
    const uint8_t flags = status_.rows[static_cast<std::size_t>(row)].sensor_flags;
    if ((flags & kLoadSensorPresent) == 0) continue;
    if ((flags & kLoadSensorDisabled) != 0) {
      // A disabled row has been read, so its raw reading and flags are current, but its figures
      // show nothing.
      clear_figures(status_.rows[static_cast<std::size_t>(row)]);
    } else {
      update_row_figures(row, in, control, crop_limit, sums);
    }
  }
  // Rows past the sensor count are marked disabled; a row that has a sensor but lies past the row
  // count loses that mark.
  for (int row = used; row < kDownForceBlockRows; ++row) {
    clear_absent_row(row, true, row >= sensors);
  }
  finish_planter(in, sums);

  for (int row = 0; row < used; ++row) {
    feed_windows(row, in);
    evaluate_events(row, in);
  }
  evaluate_unique_load(used, in, kalvorn);
  if (accumulating_mode(in.system_mode) && !in.demo && down_force_debug_on()) {
    for (int row = 0; row < used; ++row) {
      const uint8_t flags = status_.rows[static_cast<std::size_t>(row)].sensor_flags;
      if ((flags & kLoadSensorPresent) != 0 && (flags & kLoadSensorDisabled) == 0) log_row_events(row);
    }
  }
  demote_statuses(rows);
  // Set after the rows have used the old value, which tells update_row_figures whether the update
  // before was planting too.
  planting_before_ = in.planting;

  if (in.nimbrel_present && !kalvorn) {
    auto command = std::make_unique<ThreadComm::comm_in_kv_down_force_data_cmd>();
    const float low_margin = status_.average_low_margin;
    command->value[0] = low_margin > 0.0f ? half_up(low_margin) : 0;
    command->value[1] = half_up(status_.average_ground_contact);
    // At least 1, so an update without contributing rows sends 0 instead of dividing by zero.
    const double n = sums.contributing > 0 ? sums.contributing : 1;
    command->value[2] = half_up(static_cast<float>(sums.sample_ground_contact / n));
    const auto margin = static_cast<float>(sums.sample_margin / n);
    // Negative margins go out as 0.
    command->value[3] = margin > 0.0f ? half_up(margin) : 0;
    command->value[4] = in.lift_counter != 0 ? 1 : 0;
    command->value[5] = 0;  // the lift state holds no lift mode
    outputs_.send_command(std::move(command));
  }
  post();
  if (row_packets_due_) {
    control.send_row_packets(status_);
    row_packets_due_ = false;
  }
  store_pressures(packet, config, in, control, kalvorn);
  // Checked last, so this update still belongs to the pass being closed. close_pass then posts the
  // status again with the pass figures.
  if (pass_.planting_updates > kPassClosingUpdates) close_pass(in.system_mode);
}

// The figures have to be taken before the clear. In system modes 1 and 2 the earlier figures stay
// and go out again.
void DownForceRows::close_pass(int32_t system_mode) {
  if (accumulating_mode(system_mode)) {
    status_.pass_low_margin = pass_.low_margin();
    status_.pass_ground_contact = pass_.average_ground_contact();
  }
  pass_.clear();
  send_pass_summary(system_mode);
  post();
}

void DownForceRows::stop_ignoring(int32_t row) {
  // A row number outside the block does nothing.
  if (row < 0 || row >= kDownForceBlockRows) return;
  clear_removing_events(status_.rows[static_cast<std::size_t>(row)]);
}

// Each byte holds two states: the low nibble, 1 to 3, goes to the control block and the high one,
// 1 to 4, to the row status, with 0 for anything else. 0x42 gives circuit 2 and module state 4;
// 0x5F gives 0 for both.
void DownForceRows::set_circuit_states(const uint8_t (&states)[kDownForceBlockRows], DownForceSupervisor& control) {
  for (std::size_t r = 0; r < kDownForceBlockRows; ++r) {
    const uint8_t circuit = states[r] & 0x0F;
    control.block().rows[r].circuit_state = circuit >= 1 && circuit <= 3 ? circuit : 0;
  }
  control.post();
  for (std::size_t r = 0; r < kDownForceBlockRows; ++r) {
    const auto state = static_cast<uint8_t>(states[r] >> 4);
    status_.rows[r].module_state = state >= 1 && state <= 4 ? state : 0;
  }
  post();
}
