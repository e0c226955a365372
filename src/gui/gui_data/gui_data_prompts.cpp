// The prompts the GUI data model raises itself: the detailed-log notices,
// the new-field prompt and the benchmark-strip prompts.
#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/client_farm_field_store.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/current_window.h"
#include "gui/navigation/window_ids.h"
#include "gui/navigation/window_switch.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

constexpr int32_t kSwathClutchCalWindow = 38;
constexpr int32_t kFirstLintrelCheckWindow = 121;
constexpr int32_t kLastLintrelCheckWindow = 128;
constexpr int32_t kFieldWindow = 49;

// Both ends of the range count: windows 121 and 128 refuse the prompt, while 120 and 129 allow it.
bool window_refuses_new_field_prompt(int32_t window) {
  return window < 0 || window == kSplashWindow || window == kSwathClutchCalWindow ||
         (window >= kFirstLintrelCheckWindow && window <= kLastLintrelCheckWindow);
}

void post_notice(const char* message) {
  Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  popup.post();
}

// Yes: the selection waiting in the field store becomes the current one
// and reaches the GUI again, all under one hold of the store's lock; then
// the field window.
void on_new_field_answer(int button) {
  // Button 1 is Yes. Any other answer leaves the selection and the window as they are.
  if (button != 1) return;
  ::FieldConfig::browse_selected_field();
  window_switch().show_window(kFieldWindow, 0, 1, 1, -1);
}

// Cancel: the planter control thread cancels the strip in progress.
void on_benchmark_strip_answer(int button) {
  // Button 2 is Cancel. OK only acknowledges the prompt, and the strip goes on.
  if (button != 2) return;
  // The command is just its type word, allocated from the inbox it is posted to.
  auto* command = static_cast<int32_t*>(ThreadComm::planter_control_in_alloc(sizeof(int32_t)));
  *command = PLANTER_CONTROL_IN_CANCEL_CHECK_STRIP;
  ThreadComm::planter_control_in_post(command);
}

// Works on the caller's popup and not on a local one, because show_benchmark_strip_prompts has to
// cancel the same object later.
void post_benchmark_prompt(Popup* popup, const char* message) {
  popup->set_text(TextSpec{0, message, nullptr});
  popup->set_buttons(TextSpec{0, "OK", nullptr}, TextSpec{0, "Cancel", nullptr}, TextArg());
  popup->callback = on_benchmark_strip_answer;
  popup->post();
}

}  // namespace

// A notice appears only when the state passes between zero and nonzero. Going from 0 to 1
// announces the log, a repeated 1 says nothing, and 1 to 0 reports it disabled.
void GuiDataImpl::show_detailed_log_notice(int32_t on) {
  const int32_t was = detailed_log_on_;
  if (was != 0 && on == 0) {
    post_notice(
        "The detailed system log has been disabled. You can copy the log file to a USB flash drive using the "
        "Export System Data Log button.");
  } else if (was == 0 && on != 0) {
    post_notice(
        "The detailed log data is now enabled. If the log is not disabled manually, it will be automatically "
        "disabled after one minute.");
  }
  detailed_log_on_ = on;
}

void GuiDataImpl::show_new_field_prompt() {
  // A refused prompt is dropped, not kept for later.
  if (window_refuses_new_field_prompt(get_current_window()) || !boundary_idle()) return;
  Popup popup;
  popup.set_text(TextSpec{0, "Do you want to proceed to the field selection window to select a new field?", nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.callback = on_new_field_answer;
  popup.post();
}

// Runs on every config packet, so the two flags record which prompt has been posted and keep it
// from being posted again. On return at most one of them is set.
void GuiDataImpl::show_benchmark_strip_prompts() {
  using veltrin::protobuf::FieldConfig;
  // The first strip that is preparing or in progress decides, and others after it are ignored.
  // With neither status in the list, or an empty list, -1 remains.
  int decided = -1;
  for (const int status : config_.selected_field.field().check_strip_status()) {
    if (status == FieldConfig::CHECK_STRIP_PREPARING || status == FieldConfig::CHECK_STRIP_IN_PROGRESS) {
      decided = status;
      break;
    }
  }
  if (decided == FieldConfig::CHECK_STRIP_IN_PROGRESS) {
    // The strip has moved on from the next pass to this one, so the earlier prompt is withdrawn
    // before the new one is posted.
    if (benchmark_next_shown_ != 0) benchmark_next_popup_.cancel();
    benchmark_next_shown_ = 0;
    if (benchmark_current_shown_ != 0) return;
    post_benchmark_prompt(&benchmark_current_popup_,
                          "A Benchmark Strip is being planted on this pass. Press Cancel to disable this Benchmark "
                          "Strip.");
    benchmark_current_shown_ = 1;
    return;
  }
  // From here on no strip in progress was chosen, so a prompt about the current pass no longer
  // holds.
  if (benchmark_current_shown_ != 0) benchmark_current_popup_.cancel();
  benchmark_current_shown_ = 0;
  if (decided < 0) {
    if (benchmark_next_shown_ != 0) benchmark_next_popup_.cancel();
    benchmark_next_shown_ = 0;
    return;
  }
  // Only the preparing status gets this far. A packet that repeats it finds the flag set and posts
  // nothing.
  if (benchmark_next_shown_ != 0) return;
  post_benchmark_prompt(&benchmark_next_popup_,
                        "A Benchmark Strip will be planted on the next pass. Press Cancel to disable this Benchmark "
                        "Strip.");
  benchmark_next_shown_ = 1;
}

}  // namespace Gui
