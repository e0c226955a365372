// The dusty-conditions flag of the population tile: raised while more than
// one active row of a row-calculation report reports dust, posted to the
// GUI when it changes.
#pragma once

#include <cstdint>

class HealthCheckOutputs;
namespace ThreadComm {
struct DcRowCalcPacket;
}
namespace veltrin::config {
class PlanterConfig;
}

class DustyConditionsMonitor {
 public:
  DustyConditionsMonitor();
  explicit DustyConditionsMonitor(HealthCheckOutputs& outputs);

  void process_rows(const ThreadComm::DcRowCalcPacket& packet, const veltrin::config::PlanterConfig& config);
  // The modules restart: the flag drops.
  void clear();

  int32_t flag() const { return flag_; }

 private:
  void post();

  HealthCheckOutputs& outputs_;
  int32_t flag_ = 0;
  int32_t posted_flag_ = 0;
};
