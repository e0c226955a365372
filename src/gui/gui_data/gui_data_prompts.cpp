// The prompts the GUI data model raises itself: the detailed-log notices,
// the new-field prompt and the benchmark-strip prompts.
#include "ClientFarmFieldConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/current_window.h"

namespace Gui {

namespace {

constexpr int32_t kSplashWindow = 9;
constexpr int32_t kSwathClutchCalWindow = 38;
constexpr int32_t kFirstLintrelCheckWindow = 121;
constexpr int32_t kLastLintrelCheckWindow = 128;

bool window_refuses_new_field_prompt(int32_t window) {
  return window < 0 || window == kSplashWindow || window == kSwathClutchCalWindow ||
         (window >= kFirstLintrelCheckWindow && window <= kLastLintrelCheckWindow);
}

}  // namespace

void GuiDataImpl::show_detailed_log_notice(int32_t on) {
  detailed_log_on_ = on;
}

void GuiDataImpl::show_new_field_prompt() {
  if (window_refuses_new_field_prompt(get_current_window()) || !boundary_idle()) return;
}

void GuiDataImpl::show_benchmark_strip_prompts() {
  using veltrin::protobuf::FieldConfig;
  int decided = -1;
  for (const int status : config_.selected_field.field().check_strip_status()) {
    if (status == FieldConfig::CHECK_STRIP_PREPARING || status == FieldConfig::CHECK_STRIP_IN_PROGRESS) {
      decided = status;
      break;
    }
  }
  if (decided == FieldConfig::CHECK_STRIP_IN_PROGRESS) {
    benchmark_next_shown_ = 0;
    if (benchmark_current_shown_ != 0) return;
    benchmark_current_shown_ = 1;
    return;
  }
  benchmark_current_shown_ = 0;
  if (decided < 0) {
    benchmark_next_shown_ = 0;
    return;
  }
  if (benchmark_next_shown_ != 0) return;
  benchmark_next_shown_ = 1;
}

}  // namespace Gui
