/*
 * Runs the No Seed Logging switch as store edits that combine a field selection with a
 * configuration change. Switching on selects the test field first and undoes that selection if the
 * setting is refused. Switching off changes the setting first and moves the field only once that
 * has succeeded. Events are posted on success alone, while refusals end in a popup.
 */
#include "gui/downforce/kalvorn/kalvorn_no_seed_logging.h"

#include "config/cff/demo/cff_demo_fields.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/change_set/change_set.h"
#include "config/change_set/config_manager_impl.h"
#include "config/rates/rate_mode_edits.h"
#include "gui/config_screen/setup_value_entry.h"
#include "packets/gui_popup.h"
#include "syslog/event_posting.h"

namespace Gui {

namespace {

constexpr int32_t kKalvornNoSeedLoggingEnabledEvent = 969;
constexpr int32_t kKalvornNoSeedLoggingDisabledEvent = 970;

void post_no_seed_logging_popup(TextArg text) {
  Popup popup;
  popup.set_text(text);
  popup.post();
}

void post_no_seed_logging_event(int32_t code) { syslog_post_event(code, 0, true, 0, nullptr, ""); }

// An empty uuid means there is no earlier field to return to, so the current selection is left as
// it is.
void reselect_field(const std::string& uuid) {
  if (!uuid.empty()) FieldConfig::select_field_by_uuid(uuid);
}

// The setting's edit on one change set, committed when the set is released;
// the caller shows the edit's refusal, the set the commit's.
veltrin::config::ValidationResult set_log_kv_only(bool on) {
  return veltrin::config::set_down_force_log_kv_only(setup_change_set(), on);
}

}  // namespace

void switch_kalvorn_no_seed_logging_on(const std::string& previous_field) {
  // The uuid is captured by value because the edit can run after the caller's string is gone.
  veltrin::config::submit_store_edit([previous_field] {
    // A result of 0 means no test field was obtained, so the setting is not attempted.
    if (FieldConfig::add_kalvorn_demo_field() == 0) {
      reselect_field(previous_field);
      post_no_seed_logging_popup(TextSpec{0, "Error creating a Kalvorn Test field", nullptr});
      return;
    }
    const veltrin::config::ValidationResult result = set_log_kv_only(true);
    if (!result.ok) {
      // The test field is already selected here, so the earlier one is restored before the refusal
      // is shown.
      reselect_field(previous_field);
      post_no_seed_logging_popup(TextArg(result.message.c_str()));
      return;
    }
    post_no_seed_logging_event(kKalvornNoSeedLoggingEnabledEvent);
    post_no_seed_logging_popup(TextSpec{0,
                                        "The Kalvorn Test field was selected.  After testing is complete, please "
                                        "select another field before planting.",
                                        nullptr});
  });
}

void switch_kalvorn_no_seed_logging_off(const std::string& previous_field) {
  veltrin::config::submit_store_edit([previous_field] {
    const veltrin::config::ValidationResult result = set_log_kv_only(false);
    // Returning before the reselection keeps the current field while the setting is still on.
    if (!result.ok) {
      post_no_seed_logging_popup(TextArg(result.message.c_str()));
      return;
    }
    reselect_field(previous_field);
    post_no_seed_logging_event(kKalvornNoSeedLoggingDisabledEvent);
  });
}

}  // namespace Gui
