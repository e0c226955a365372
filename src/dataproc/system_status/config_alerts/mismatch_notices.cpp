/*
 * Checks for three unrelated conditions and posts a translated notice for each through the status
 * outputs. The sidedress and mass calibration checks each remember in a flag that their notice was
 * given. The mass calibration check also needs repeated calls, since the first one only starts its
 * timer. The seed sensor check keeps no state, so each call that finds flagged rows posts its
 * events and notice again.
 */
#include "dataproc/system_status/config_alerts/mismatch_notices.h"

#include <glib.h>

#include <algorithm>
#include <cinttypes>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/drives/insecticide_drive.h"
#include "config/planter/planter_texts.h"
#include "dataproc/system_status/config_alerts/tk_slot_reads.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kSrmSeedSensorEvent = 980;
constexpr uint8_t kSrmSeedSource = 1;

void post_notice(StatusOutputs& outputs, std::string message) {
  Gui::Popup popup;
  popup.set_text(message.c_str());
  outputs.post_popup(popup);
}

// The one-based rows joined by ", ", the last comma made "and".
std::string row_list_with_and(const std::vector<int>& rows) {
  // Rows {0, 2, 4} first become "1, 3, 5"; a single row has no comma to replace.
  GString* list = g_string_new(nullptr);
  for (const int row : rows) g_string_append_printf(list, list->len == 0 ? "%d" : ", %d", row + 1);
  veltrin::config::replace_last_comma_with_and(list);
  // The text is copied out before g_string_free, which with TRUE also frees the character buffer.
  std::string text = list->str;
  g_string_free(list, TRUE);
  return text;
}

// The sentence with its "%s" replaced by the list, without printf: the
// sentence may be a translation.
std::string fill_list(const char* sentence, const std::string& list) {
  std::string text = sentence;
  // Only the first "%s" is replaced, and a sentence without one is returned unchanged, so a faulty
  // translation loses the list but still gives a notice.
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, list);
  return text;
}

}  // namespace

void MismatchNotices::notify_tk_in_sidedress() {
  const system_info_data& record = system_info();
  // module_reset() leaves this flag alone, so the notice is not repeated after a reset. The flag
  // is set only once the notice is posted, so calls that find no slot in use do not use it up.
  if (tk_in_sidedress_shown_ || record.system_mode != 2) return;
  const bool any_slot = std::any_of(record.tk_slots.begin(), record.tk_slots.end(),
                                    [](const TkSlotEntry& slot) { return slot.periph_state != PERIPH_INACTIVE; });
  if (!any_slot) return;
  post_notice(outputs_, translate("The system has detected a Tessik Connector. The Tessik Connector is not needed when "
                                  "in sidedress mode."));
  tk_in_sidedress_shown_ = true;
}

void MismatchNotices::check_insecticide_mass_calibration(const veltrin::config::PlanterConfig& config, int64_t now_us) {
  const bool debug = opt::d_system_info != 0 || opt::d_detailed_log != 0;
  // Either condition ending the problem also stops the timer, so the delay must pass in one
  // unbroken stretch. The shown flag is kept, so stopping and planting again does not repeat the
  // notice.
  if (system_info().planting == 0 || !veltrin::config::insecticide_cal_mass_missing(config)) {
    mass_calibration_missing_since_us_ = 0;
    if (debug) {
      debug_printf(DLOG_TS "system_info_data Insecticide mass_calibration missing_start=%" PRId64 " show=%d\n",
                   get_current_time_us(), mass_calibration_missing_since_us_, mass_calibration_shown_ ? 1 : 0);
    }
    return;
  }
  // With either debug option on, the wait is 4 s instead of 10 s.
  const int64_t delay_us = debug ? 4'000'000 : 10'000'000;
  // The first call with the problem only notes the time. If that was at 20 s, a call at 30 s or
  // later posts the notice.
  if (mass_calibration_missing_since_us_ == 0) {
    mass_calibration_missing_since_us_ = now_us;
  } else if (!mass_calibration_shown_ && now_us - mass_calibration_missing_since_us_ >= delay_us) {
    post_notice(outputs_, translate("The system is planting with kRotor Insecticide, but has a missing mass "
                                    "calibration value.  Please enter a mass calibration factor in all configured "
                                    "sections."));
    mass_calibration_shown_ = true;
  }
  if (debug) {
    debug_printf(DLOG_TS "system_info_data Insecticide mass_calibration missing_start=%" PRId64 " current=%" PRId64
                         " ms-c=%.6f limit=%.6f show=%d\n",
                 get_current_time_us(), mass_calibration_missing_since_us_, now_us,
                 static_cast<double>(now_us - mass_calibration_missing_since_us_) / 1e6,
                 static_cast<double>(delay_us) / 1e6, mass_calibration_shown_ ? 1 : 0);
  }
}

void MismatchNotices::module_reset() {
  // Clearing the timer as well makes the full delay pass again before the notice can return.
  mass_calibration_shown_ = false;
  mass_calibration_missing_since_us_ = 0;
}

void MismatchNotices::check_srm_seed_sensor_config(const veltrin::config::PlanterConfig& config,
                                                   std::span<const uint8_t, kSystemInfoRows> row_flags) {
  const system_info_data& record = system_info();
  if (record.seed_source() != kSrmSeedSource || !any_tk_slot_active_or_updating(record)) return;
  // Limited to the length of row_flags, so a larger configured row count cannot index past its
  // end.
  const int rows = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kSystemInfoRows));
  std::vector<int> flagged;
  for (int row = 0; row < rows; ++row) {
    if (row_flags[static_cast<std::size_t>(row)] == 0) continue;
    // The event carries the zero-based row, whereas the notice text shows rows counted from one.
    outputs_.post_event(kSrmSeedSensorEvent, row, true, 0, "");
    flagged.push_back(row);
  }
  // Nothing to warn about without a flagged row.
  if (flagged.empty()) return;
  // The count picks the singular or the plural sentence; both keep the "%s" that fill_list
  // replaces afterwards.
  const char* sentence =
      translate("Configuration not supported: SRM seed sensor on row %s in a system with Tessik Connector(s).",
                "Configuration not supported: SRM seed sensors on rows %s in a system with Tessik Connector(s).",
                static_cast<int>(flagged.size()));
  post_notice(outputs_, fill_list(sentence, row_list_with_and(flagged)));
}
