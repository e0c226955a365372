/*
 * Watches the system record, the location queue and the services for conditions the operator
 * should hear about, and reports them as popups, a system event or a flag in the record. The
 * checks are independent of each other and are meant to be called periodically or as data arrives.
 * What keeps them from repeating themselves is the state between calls: done flags, the acres and
 * time of the last backup reminder, and the caller's flag for the daisy chain event.
 */
#include "dataproc/system_status/field_prompts/operator_notices.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "config/planter/planter_texts.h"
#include "packets/gps_status_block.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/field_prompts/field_prompt_services.h"
#include "dataproc/system_status/field_prompts/storage_full_popup.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/component_index.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace {

constexpr int32_t kNoticesSystemReady = 2;
constexpr int32_t kNoticesTestStandMode = 4;
constexpr int64_t kDownForceCheckDelayUs = 20'000'000;
constexpr int64_t kNotPlantingAfterUs = 15'000'000;
constexpr std::size_t kNotPlantingMinRecords = 4;
constexpr int32_t kGroundContactSamples = 3;
constexpr float kNotPlantingWindowS = 3.0f;
constexpr float kNotPlantingMinSpeedMph = 2.0f;
constexpr float kStorageFullPercent = 92.0f;
constexpr int32_t kBackupReminderAcres = 500;
constexpr int64_t kBackupReminderPeriodUs = 3'600'000'000;
constexpr int32_t kDaisyChainBrokenEvent = 7;
constexpr std::size_t kDaisyChainEntries = 55;
constexpr std::size_t kDaisyChainEntryBytes = 8;
// Bit 18 of the word, so it comes from byte 6 of the entry, where it has the value 4.
constexpr uint32_t kDaisyChainBrokenBit = 0x40000;  // in an entry's second word

bool notices_gps_state_usable(uint8_t state) { return state == 3 || state == 4; }

// The smallest speed of the newest records whose durations reach the window.
float notices_newest_min_speed(const LocationQueue& queue, float window_s) {
  float min_speed = 0.0f;
  float duration_s = 0.0f;
  for (auto record = queue.records.rbegin(); record != queue.records.rend(); ++record) {
    min_speed = record == queue.records.rbegin() ? record->speed_b_mph : std::fmin(min_speed, record->speed_b_mph);
    duration_s += record->elapsed_s;
    if (duration_s >= window_s) break;
  }
  return min_speed;
}

// The unarchived acres as a whole number, 0 for a value that has none.
int32_t notices_whole_acres(double acres) {
  // Written as a negated comparison so that NaN gives 0 too.
  if (!(acres > 0.0)) return 0;
  const float narrowed = static_cast<float>(std::fmin(acres, double{std::numeric_limits<int32_t>::max()}));
  // The largest int32_t, 2,147,483,647, rounds up to 2,147,483,648 as a float. Converting that
  // back would overflow, so it is caught here. Ordinary values lose their fraction: 499.7 gives
  // 499.
  if (narrowed >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(narrowed);
}

// Little-endian, as the row-module driver writes the table.
uint32_t notices_second_word(std::span<const uint8_t> entry) {
  // Each byte is widened to 32 unsigned bits before its shift, so that a high bit in the last byte
  // cannot overflow a signed int.
  return uint32_t{entry[4]} | uint32_t{entry[5]} << 8 | uint32_t{entry[6]} << 16 | uint32_t{entry[7]} << 24;
}

}  // namespace

void OperatorNotices::check_down_force_sensors(int64_t now_us) {
  const system_info_data& info = system_info();
  if (down_force_notice_done_ != 0 || info.system_status != kNoticesSystemReady ||
      info.system_mode == kNoticesTestStandMode)
    return;
  // 0 means that the wait has not begun. Once begun it is not restarted, even if the system stops
  // being ready in between.
  if (down_force_check_start_us_ == 0) down_force_check_start_us_ = now_us;
  if (now_us - down_force_check_start_us_ <= kDownForceCheckDelayUs) return;

  std::string rows;
  int32_t missing = 0;
  for (int row = 0; row < kSystemInfoRows; ++row) {
    const RowInfo& entry = info.rows[static_cast<std::size_t>(row)];
    if (entry.down_force_configured == 0 || entry.down_force_detected != 0) continue;
    // Rows are counted from 0 here but shown from 1: missing sensors at indexes 0 and 4 give "1,
    // 5".
    string_appendf(&rows, missing == 0 ? "%d" : ", %d", row + 1);
    ++missing;
  }
  // Set before the result is looked at, so a check that finds nothing missing is also the last one
  // of the run.
  down_force_notice_done_ = 1;
  if (missing == 0) return;

  // The count picks the wording: the first text for one row, the second for several.
  const TextSpec format{missing, "A down force sensor was not detected on row %s.",
                        "Down force sensors were not detected on rows %s."};
  const std::string message = format_message_with_string(TextArg(format), rows.c_str());
  Gui::Popup popup;
  popup.set_text(message.c_str());
  outputs_.show_system_status_window();
  outputs_.post_popup(popup);
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), message.c_str());
}

void OperatorNotices::check_not_planting(const LocationQueue& queue, int64_t now_us, int64_t last_new_seed_time_us) {
  system_info_data& info = system_info();
  // The smallest count over the rows, so every row must have had force for three samples in a row
  // before the planter counts as on the ground.
  const int32_t ground_contact = services_.down_force_figures().min_high_force_count;
  const bool conditions =
      info.system_mode != 1 && info.system_mode != 2 && notices_gps_state_usable(services_.speed_record().state) &&
      queue.records.size() >= kNotPlantingMinRecords && now_us - last_new_seed_time_us >= kNotPlantingAfterUs &&
      ground_contact >= kGroundContactSamples;
  // The speed is worked out only when the other conditions hold; otherwise 0 leads to the branch
  // that clears the warning. Speeds of 2.5, 2.1 and 1.9 mph in the window give 1.9, which is not
  // enough for a warning.
  const float min_speed = conditions ? notices_newest_min_speed(queue, kNotPlantingWindowS) : 0.0f;
  if (conditions && min_speed > kNotPlantingMinSpeedMph) {
    // The record is published only when the flag changes, not on each call while the warning
    // lasts.
    if (info.not_planting_warning != 1) {
      info.not_planting_warning = 1;
      info.publish();
    }
    if (opt::d_rowfail != 0 || opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS "System not planting warning:  %0.3f\t%d\t%.3lf\n", get_current_time_us(),
                   static_cast<double>(min_speed), ground_contact,
                   static_cast<double>(now_us - last_new_seed_time_us) / 1e6);
    }
  } else if (info.not_planting_warning != 0) {
    info.not_planting_warning = 0;
    info.publish();
  }
}

void OperatorNotices::notify_old_glimora_sensors() {
  if (old_sensor_notice_shown_ != 0 || system_info().old_glimora_sensors != 1) return;
  Gui::Popup popup;
  popup.set_text(TextSpec{0,
                          "It looks like you have 2010 Glimora sensors. Your dealer has no-cost 2011 replacement "
                          "sensors.  Please replace with 2011 sensors.",
                          nullptr});
  outputs_.post_popup(popup);
  old_sensor_notice_shown_ = 1;
}

void OperatorNotices::notify_storage_nearly_full() {
  // Built on the first call and kept, so that later calls update and post the same popup.
  if (!storage_full_popup_) storage_full_popup_ = storage_full_popup();
  // A write that found the storage full keeps the popup shown for the run.
  storage_full_popup_->active = (opt::x86 == 0 && system_info().storage_used_percent >= kStorageFullPercent) ||
                                veltrin::io::storage_full_noticed();
  // Posted on every call, also with active false, which is how a popup shown earlier is withdrawn.
  outputs_.post_popup(*storage_full_popup_);
}

void OperatorNotices::notify_acres_since_backup(int64_t now_us) {
  const int32_t acres = notices_whole_acres(services_.unarchived_acres());
  // Fewer acres than at the last reminder mean that some were archived since, so counting starts
  // again from 0. After a reminder at 1,200 acres and a full backup, the next is due at 500. The
  // time mark stays, so the hour still has to pass.
  if (acres < backup_notice_acres_) backup_notice_acres_ = 0;
  if (acres - backup_notice_acres_ < kBackupReminderAcres ||
      now_us - backup_notice_time_us_ < kBackupReminderPeriodUs) {
    return;
  }
  GString* text = g_string_new(nullptr);
  veltrin::config::printf_translatable(
      text,
      TextSpec{0,
               "%d acres have been planted since the last backup.  Please consider choosing Export "
               "from the Data Tab to copy your Field Map data to a USB drive.",
               nullptr},
      acres);
  Gui::Popup popup;
  popup.set_text(text->str);
  g_string_free(text, TRUE);
  outputs_.post_popup(popup);
  // The mark is the actual figure, not a multiple of 500: a reminder at 730 acres makes the next
  // one due at 1,230.
  backup_notice_acres_ = acres;
  backup_notice_time_us_ = now_us;
}

void OperatorNotices::report_daisy_chain_break(std::span<const uint8_t> table, int32_t& event_posted) {
  if (event_posted != 0) return;
  // Limits the loop to whole entries that are really in the table: 100 bytes hold 12 entries, and
  // the 4 bytes left over are ignored.
  const std::size_t entries = std::min(kDaisyChainEntries, table.size() / kDaisyChainEntryBytes);
  for (std::size_t row = 0; row < entries; ++row) {
    if ((notices_second_word(table.subspan(row * kDaisyChainEntryBytes, kDaisyChainEntryBytes)) &
         kDaisyChainBrokenBit) == 0) {
      continue;
    }
    // The row index, counted from 0, goes into the bits from 8 upwards: row 3 adds 0x300 to the
    // flag that says a row is present.
    const auto component = static_cast<int32_t>(kComponentHasRow | static_cast<uint32_t>(row) << 8);
    // A result of 0 leaves the flag clear, so the next table tries again. Either way the search
    // ends here, and further broken entries are not reported.
    if (outputs_.post_event(kDaisyChainBrokenEvent, component, true, 1, std::string()) != 0) event_posted = 1;
    return;
  }
}
