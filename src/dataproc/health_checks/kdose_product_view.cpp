/*
 * Works out which rows a kDose check may use and converts float settings to unsigned values.
 * KDoseTestRows first needs update for the enabled rows, then target, which narrows them to rows
 * whose module serves the product.
 */
#include "dataproc/health_checks/kdose_product_view.h"

#include "PlanterConfig.pb.h"

bool KDoseProductView::row_serves_product(int row, int product) const {
  const int module = module_of_row(row);
  if (module < 0 || !product_valid(product)) return false;
  // The entries lie product by product, kSystemInfoSrms apart.
  const std::size_t entry = static_cast<std::size_t>(product * kSystemInfoSrms + module);
  return (info_.liquid[entry].periph_state & 0x3) != 0;
}

void KDoseTestRows::update(const veltrin::config::PlanterConfig& config, int product) {
  const auto& planter = config.planter();
  num_rows = planter.num_rows();
  const auto& products = config.fertility().product();
  const bool valid = product >= 0 && product < products.size();
  for (int row = 0; row < kKDoseStatusRows; ++row) {
    // A row beyond the end of either configured list counts as disabled.
    bool on = row < planter.row_active_size() && planter.row_active(row) && valid;
    if (on) {
      const auto& enabled_rows = products.Get(product).row_enabled();
      on = row < enabled_rows.size() && enabled_rows.Get(row);
    }
    enabled[static_cast<std::size_t>(row)] = on;
  }
}

uint32_t KDoseTestRows::target(const KDoseProductView& view, int product) {
  uint32_t count = 0;
  for (int row = 0; row < kKDoseStatusRows; ++row) {
    const auto index = static_cast<std::size_t>(row);
    targeted[index] = enabled[index] && view.row_serves_product(row, product);
    if (targeted[index]) ++count;
  }
  return count;
}

uint32_t kdose_unsigned(double value) {
  // Written as a negation so that NaN, which fails every comparison, also gives 0.
  if (!(value > 0.0)) return 0;
  if (value >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(value);
}

// 2.5 s gives 2,500,000; 5000 s exceeds the range and gives UINT32_MAX.
uint32_t kdose_seconds_us(double seconds) { return kdose_unsigned(seconds * 1'000'000.0); }
