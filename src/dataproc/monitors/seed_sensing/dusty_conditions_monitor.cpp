/*
 * Counts the active rows whose dust byte is not zero and turns the count into a flag for the GUI.
 * Row packets and clear() both set the flag and then go through post(), which sends it only when
 * it differs from the last value sent.
 */
#include "dataproc/monitors/seed_sensing/dusty_conditions_monitor.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/gui_packets.h"

namespace {

constexpr int kDustByte = 6;

}  // namespace

DustyConditionsMonitor::DustyConditionsMonitor() : DustyConditionsMonitor(default_health_check_outputs()) {}

DustyConditionsMonitor::DustyConditionsMonitor(HealthCheckOutputs& outputs) : outputs_(outputs) {}

void DustyConditionsMonitor::process_rows(const ThreadComm::DcRowCalcPacket& packet,
                                          const veltrin::config::PlanterConfig& config) {
  const auto& active = config.planter().row_active();
  // Limits the loop to the rows the packet can hold, even if the planter is configured with more.
  const int rows = std::min(static_cast<int>(config.planter().num_rows()), ThreadComm::kRowCalcRows);
  int dusty = 0;
  for (int r = 0; r < rows; ++r) {
    if (r < active.size() && active.Get(r) && packet.entries[r][kDustByte] != 0) ++dusty;
  }
  // One dusty row is not enough; the flag needs two.
  flag_ = dusty > 1 ? 1 : 0;
  post();
}

void DustyConditionsMonitor::clear() {
  flag_ = 0;
  post();
}

void DustyConditionsMonitor::post() {
  if (flag_ == posted_flag_) return;
  // The population tile reads GUI packet 9 as the dusty-conditions flag.
  outputs_.post_gui_record(GUI_DATA_IN_AUTOLOAD_STATUS, &flag_, sizeof flag_);
  posted_flag_ = flag_;
}
