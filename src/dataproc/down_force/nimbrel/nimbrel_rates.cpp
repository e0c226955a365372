/*
 * Passes the rates between threads by value under one mutex, so a reader gets a complete set from
 * a single store, never a mix of two.
 */
#include "dataproc/down_force/nimbrel/nimbrel_rates.h"

#include <mutex>

namespace {

std::mutex& rates_mutex() {
  static std::mutex mutex;
  return mutex;
}

ThreadComm::DownForceRates& shared_rates() {
  // Default-constructed until the first store.
  static ThreadComm::DownForceRates rates;
  return rates;
}

}  // namespace

void store_nimbrel_rates(const ThreadComm::DownForceRates& rates) {
  const std::lock_guard lock(rates_mutex());
  shared_rates() = rates;
}

ThreadComm::DownForceRates nimbrel_rates() {
  const std::lock_guard lock(rates_mutex());
  return shared_rates();
}
