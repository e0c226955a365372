/*
 * Takes one module data packet into the control block, stores changed rates and the error bits,
 * posts the block and, when publishing is on, sends the same reading out as protobuf data.
 */
#include <cstring>

#include "FieldMapData.pb.h"
#include "dataproc/down_force/down_force_control.h"

namespace {

bool same_rates(const ThreadComm::DownForceRates& a, const ThreadComm::DownForceRates& b) {
  return a.compressor_inflate_rate == b.compressor_inflate_rate && a.down_force_inc_rate == b.down_force_inc_rate &&
         a.down_force_vent_rate == b.down_force_vent_rate && a.lift_force_inc_rate == b.lift_force_inc_rate &&
         a.lift_force_vent_rate == b.lift_force_vent_rate;
}

}  // namespace

void DownForceHealthCheck::on_module_data(const ThreadComm::DcBodyHeader& packet,
                                          const veltrin::config::PlanterConfig& config, const NimbrelDataInputs& in,
                                          DownForceSupervisor& control) {
  NimbrelModuleReading reading = read_nimbrel_module_data(packet);
  DownForceControl& block = control.block();
  if (in.system_mode == 1 || in.system_mode == 2) {
    control.init(config);
    // init has just stored default rates, so the next packet outside these modes must store its
    // own again, even if they equal the last ones.
    rates_stored_ = false;
  } else {
    control.load_settings(config);
    copy_nimbrel_module_data(reading, config, block);
    if (!rates_stored_ || !same_rates(reading.rates, rates_)) {
      rates_ = reading.rates;
      rates_stored_ = true;
      store_nimbrel_rates(rates_);
    }
    // In demo mode the bits are cleared before they reach the event flags, so the module's errors
    // raise no events.
    if (in.demo) std::memset(reading.error_bits, 0, sizeof reading.error_bits);
    control.store_error_bits(reading.error_bits);
  }
  control.post();
  if (!in.publishing) return;
  NimbrelDataFlags flags = in.hours;
  flags.present = in.nimbrel_present;
  veltrin::protobuf::NimbrelData data;
  build_nimbrel_data(reading, block, flags, data);
  outputs_.publish_nimbrel_data(data);
}
