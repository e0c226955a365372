// The meter auto-load status of the data processing thread: the reports of
// the planter control thread's auto-load become the operator's popups
// ("Auto Loading Meters...", "Meters Loaded", the rows that failed to load,
// and the centre Section Plant switch warning). It also keeps the
// calibration or test kind the reports name as active.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/change_set/config_ref.h"
#include "dataproc/monitors/shared/neighbour_inputs.h"
#include "packets/gui_popup.h"
#include "platform/clock_source.h"

// Where the popups go, and the Cancel button's stop of the auto-load.
class AutoloadPopupLinks {
 public:
  virtual ~AutoloadPopupLinks() = default;
  virtual void post(Gui::Popup& popup) = 0;
  virtual void cancel(const Gui::Popup& popup) = 0;
  // From the GUI thread: PLANTER_CONTROL_IN_STOP_CAL_OR_TEST with kind 0.
  virtual void stop_autoload() = 0;
};

AutoloadPopupLinks& default_autoload_popup_links();

enum AutoloadStatusValue : int32_t {
  AUTOLOAD_IDLE = 0,
  AUTOLOAD_ARMED = 1,
  AUTOLOAD_ARMED_SWITCH = 2,  // the centre switch off its middle position
  AUTOLOAD_LOADING = 3,
  AUTOLOAD_LOADING_SWITCH = 4,
  AUTOLOAD_LOADED = 5,
  AUTOLOAD_FAILED = 6,
};

// The rows of the report that failed to load, for the failure popup.
std::string autoload_failure_text(const uint8_t (*not_loaded)[2], const veltrin::config::PlanterConfig& config,
                                  bool switch_off_middle);

class AutoloadStatus {
 public:
  // The in-cab switch bit set while the centre Section Plant switch is off
  // its middle position.
  static constexpr uint8_t kCentreSwitchOffMiddle = 0x10;

  AutoloadStatus();
  AutoloadStatus(ClockSource& clock, AutoloadPopupLinks& links);

  // DC_PACKET_TYPE_AUTOLOAD_MODE: the status transitions, then
  // autoload_status_update.
  void autoload_status_process_report(const ThreadComm::DcBodyHeader& packet, uint8_t incab_switches,
                                      const veltrin::config::ConfigRef& config);
  // Every 200 ms and after each report: the popups of the status.
  void autoload_status_update();

  int32_t status() const { return status_; }
  // The active kind, 0 when none.
  int32_t vc_test_kind() const { return vc_test_kind_; }

 private:
  void cancel_all();
  void show(Gui::Popup& popup, bool& shown);

  ClockSource& clock_;
  AutoloadPopupLinks& links_;
  int32_t status_ = AUTOLOAD_IDLE;
  int32_t handled_status_ = AUTOLOAD_IDLE;
  int64_t status_time_ = 0;
  int32_t vc_test_kind_ = 0;
  bool loading_shown_ = false;
  bool loaded_shown_ = false;
  bool failed_shown_ = false;
  bool switch_shown_ = false;
  Gui::Popup loading_popup_;
  Gui::Popup loaded_popup_;
  Gui::Popup failed_popup_;
  Gui::Popup switch_popup_;
};
