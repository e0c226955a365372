#include "config_manager/down_force_rates.h"

#include <atomic>

namespace ThreadComm {
namespace {

DownForceRates zero_rates() { return {}; }

std::atomic<DownForceRatesSource>& source() {
  static std::atomic<DownForceRatesSource> installed{&zero_rates};
  return installed;
}

}  // namespace

void set_down_force_rates_source(DownForceRatesSource installed) {
  source().store(installed != nullptr ? installed : &zero_rates);
}

DownForceRates down_force_rates() { return source().load()(); }

}  // namespace ThreadComm
