/*
 * Carries the GPS monitor's requests out to the GUI inbox, the system log, the configuration and
 * the program's date. The object behind the interface holds no data, so each call passes straight
 * through to the real function with its fixed arguments filled in. Callers get it by reference as
 * the base class and never own it.
 */
#include "dataproc/gps_monitor/gps_monitor_outputs.h"

#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/planter/gps_tractor_edits.h"
#include "packets/gps_status_block.h"
#include "packets/gui_packets.h"
#include "packets/gui_popup.h"
#include "syslog/event_posting.h"
#include "syslog/system_time.h"
#include "thread_comm/thread_inboxes.h"

namespace {

class RealGpsMonitorOutputs final : public GpsMonitorOutputs {
 public:
  void post_status(const gps_status& block) override {
    const int32_t type = GUI_DATA_IN_GPS_STATE;
    // One buffer holds the type word and, right behind it, the block, so the size is the sum of
    // both.
    auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof type + sizeof block));
    // Without a buffer this status is dropped, and the caller isn't told.
    if (packet == nullptr) return;
    std::memcpy(packet, &type, sizeof type);
    std::memcpy(packet + sizeof type, &block, sizeof block);
    ThreadComm::gui_in_post(packet);
  }

  void post_popup(Gui::Popup& popup) override { popup.post(); }

  void post_event(int32_t code, bool active, int32_t popup) override {
    syslog_post_event(code, 0, active, popup, "", nullptr);
  }

  void set_gps_correction_mode(int32_t mode) override {
    veltrin::config::set_gps_correction_mode(veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(),
                                             static_cast<veltrin::config::PlanterConfig_GPS_CorrectionMode>(mode));
  }

  void set_date_from_gps(bool send_to_test_stand, int64_t seconds) override {
    system_time_changed(send_to_test_stand, SystemTimeChange{seconds, true, false});
  }
};

}  // namespace

GpsMonitorOutputs& default_gps_monitor_outputs() {
  // Built on the first call and then shared by each caller until the program ends.
  static RealGpsMonitorOutputs outputs;
  return outputs;
}
