#include "dataproc/monitors/autoload_status/autoload_status.h"

#include <array>
#include <new>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "config/planter/planter_texts.h"
#include "dataproc/autoload/autoload_mode_packet.h"
#include "i18n/text_spec.h"
#include "packets/dc_body_fields.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace {

using veltrin::config::PlanterConfig;

constexpr int64_t kLoadedShownUs = 4'000'000;
constexpr int32_t kAutoloadStopKind = 0;
const char kSwitchText[] =
    "The center Section Plant switch must be in the middle position for autoload to operate correctly.";

std::string translated(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

class InboxAutoloadPopupLinks final : public AutoloadPopupLinks {
 public:
  void post(Gui::Popup& popup) override { popup.post(); }
  void cancel(const Gui::Popup& popup) override { popup.cancel(); }
  void stop_autoload() override {
    ThreadComm::planter_control_in_post(
        new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlStopCalPacket)))
            PlanterControlStopCalPacket{PLANTER_CONTROL_IN_STOP_CAL_OR_TEST, kAutoloadStopKind});
  }
};

}  // namespace

AutoloadPopupLinks& default_autoload_popup_links() {
  static InboxAutoloadPopupLinks links;
  return links;
}

std::string autoload_failure_text(const uint8_t (*not_loaded)[2], const PlanterConfig& config, bool switch_off_middle) {
  const auto drive_system = config.planter().drive_system();
  const bool two_hybrids = drive_system == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT ||
                           drive_system == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
  const int rows = std::min(static_cast<int>(config.planter().num_rows()), kAutoloadModePacketRows);
  std::string text;
  for (int tank = 0; tank < 2; ++tank) {
    std::array<int32_t, kAutoloadModePacketRows> failed{};
    int count = 0;
    for (int r = 0; r < rows; ++r) {
      failed[r] = not_loaded[r][tank] == 1 ? 1 : 0;
      count += failed[r];
    }
    if (count == 0) continue;
    const std::string list = veltrin::config::marked_rows_with_and(failed);
    if (two_hybrids) {
      text += format_with_texts(
          TextSpec{0, count == 1 ? "%s row %s failed to load.  " : "%s rows %s failed to load.  ", nullptr},
          veltrin::config::tank_name(tank), list.c_str());
    } else {
      text += format_message_with_string(
          TextSpec{0, count == 1 ? "Row %s failed to load.  " : "Rows %s failed to load.  ", nullptr}, list.c_str());
    }
  }
  if (text.empty()) text = translated("One or more rows failed to load.  ");
  if (switch_off_middle) text += translated(kSwitchText);
  return text;
}

AutoloadStatus::AutoloadStatus() : AutoloadStatus(system_clock_source(), default_autoload_popup_links()) {}

AutoloadStatus::AutoloadStatus(ClockSource& clock, AutoloadPopupLinks& links) : clock_(clock), links_(links) {
  loading_popup_.set_text(TextSpec{0, "Auto Loading Meters...", nullptr});
  loading_popup_.set_buttons(TextSpec{0, "Cancel", nullptr}, TextArg(), TextArg());
  AutoloadPopupLinks* stop = &links_;
  loading_popup_.callback = [stop](int) { stop->stop_autoload(); };
  loaded_popup_.set_text(TextSpec{0, "Meters Loaded", nullptr});
  failed_popup_.set_text(TextSpec{0, "One or more rows failed to load.", nullptr});
  switch_popup_.set_text(TextSpec{0, kSwitchText, nullptr});
}

void AutoloadStatus::autoload_status_process_report(const ThreadComm::DcBodyHeader& packet, uint8_t incab_switches,
                                                    const veltrin::config::ConfigRef& config) {
  static_assert(sizeof(AutoloadModePacket) >= sizeof(ThreadComm::DcBodyHeader));
  const auto& report = *reinterpret_cast<const AutoloadModePacket*>(&packet);
  vc_test_kind_ = static_cast<int8_t>(report.cal_id);
  const bool switch_off = (incab_switches & kCentreSwitchOffMiddle) != 0;
  const bool armed_status = status_ == AUTOLOAD_ARMED || status_ == AUTOLOAD_ARMED_SWITCH;
  if (report.auto_mode == 1 && status_ != AUTOLOAD_LOADING && status_ != AUTOLOAD_LOADING_SWITCH) {
    loading_shown_ = false;
    if (!armed_status) switch_shown_ = false;
    status_ = switch_off ? AUTOLOAD_LOADING_SWITCH : AUTOLOAD_LOADING;
  } else if (report.auto_mode != 1 && report.active == 1 && !armed_status) {
    switch_shown_ = false;
    status_ = switch_off ? AUTOLOAD_ARMED_SWITCH : AUTOLOAD_ARMED;
  } else if (report.load_complete == 1 && status_ != AUTOLOAD_LOADED) {
    loaded_shown_ = false;
    status_ = AUTOLOAD_LOADED;
  } else if (report.load_incomplete == 1 && status_ != AUTOLOAD_FAILED) {
    const bool switch_status = status_ == AUTOLOAD_ARMED_SWITCH || status_ == AUTOLOAD_LOADING_SWITCH;
    failed_popup_.set_text(autoload_failure_text(report.not_loaded, config.config(), switch_status).c_str());
    failed_shown_ = false;
    status_ = AUTOLOAD_FAILED;
  } else if (report.auto_mode != 1 && report.active != 1 && armed_status) {
    status_ = AUTOLOAD_IDLE;
  }
  autoload_status_update();
}

void AutoloadStatus::cancel_all() {
  for (const Gui::Popup* popup : {&loading_popup_, &loaded_popup_, &failed_popup_, &switch_popup_}) {
    links_.cancel(*popup);
  }
}

void AutoloadStatus::show(Gui::Popup& popup, bool& shown) {
  if (shown) return;
  cancel_all();
  links_.post(popup);
  shown = true;
}

void AutoloadStatus::autoload_status_update() {
  const int64_t now = clock_.monotonic_us();
  if (status_ != handled_status_) status_time_ = now;
  switch (status_) {
    case AUTOLOAD_IDLE:
    case AUTOLOAD_ARMED:
      cancel_all();
      break;
    case AUTOLOAD_ARMED_SWITCH:
      show(switch_popup_, switch_shown_);
      break;
    case AUTOLOAD_LOADING:
    case AUTOLOAD_LOADING_SWITCH:
      if (!loading_shown_) {
        std::string text = translated("Auto Loading Meters...\n");
        if (status_ == AUTOLOAD_LOADING_SWITCH) text += translated(kSwitchText);
        loading_popup_.set_text(text.c_str());
      }
      show(loading_popup_, loading_shown_);
      break;
    case AUTOLOAD_LOADED:
      show(loaded_popup_, loaded_shown_);
      if (now - status_time_ > kLoadedShownUs) cancel_all();
      break;
    case AUTOLOAD_FAILED:
      show(failed_popup_, failed_shown_);
      break;
    default:
      break;
  }
  handled_status_ = status_;
}
