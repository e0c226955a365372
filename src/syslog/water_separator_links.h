// What the water-separator popup of the system event log asks of the areas
// above it: the Nimbrel module's water-separator service hours and the
// reset of that service counter. The program installs them at start-up.
#pragma once

#include <atomic>

class WaterSeparatorLinks {
 public:
  virtual ~WaterSeparatorLinks() = default;

  // Hours since the last service, from the module's hour counters.
  virtual float service_hours() = 0;

  // Asks the data processing thread to reset the service counter.
  virtual void reset_service_counter() = 0;
};

namespace water_separator_links_detail {
inline std::atomic<WaterSeparatorLinks*> installed{nullptr};
}  // namespace water_separator_links_detail

// Null until installed.
inline WaterSeparatorLinks* water_separator_links() {
  return water_separator_links_detail::installed.load(std::memory_order_acquire);
}
inline void set_water_separator_links(WaterSeparatorLinks* links) {
  water_separator_links_detail::installed.store(links, std::memory_order_release);
}
