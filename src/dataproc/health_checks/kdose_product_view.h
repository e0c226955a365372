// What the kDose health checks read of the kDose products' status records
// and of the system record: each row's module (row_srm, 0 to 54), whether
// that module serves a product, the products' pump pressure and total flow
// and the module records that have reported. It keeps no copy.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/monitors/kdose/kdose_status.h"
#include "dataproc/system_info/system_info_data.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

using KDoseProducts = std::array<KDoseProductStatus, kKDoseStatusProducts>;

class KDoseProductView {
 public:
  KDoseProductView(const KDoseProducts& products, const system_info_data& info) : products_(products), info_(info) {}

  // The row's module, or -1 when the row has none (or lies outside 0 to 53).
  int module_of_row(int row) const {
    if (row < 0 || row >= kKDoseStatusRows) return -1;
    const int module = info_.row_srm[static_cast<std::size_t>(row)];
    return module < kKDoseStatusModules ? module : -1;
  }
  // The row's module serves the product: its kDose entry for the product
  // has bit 0 or bit 1 of its state set.
  bool row_serves_product(int row, int product) const;
  float pump_pressure(int product) const {
    return product_valid(product) ? products_[static_cast<std::size_t>(product)].pump_pressure : 0.0f;
  }
  float total_flow_gpm(int product) const {
    return product_valid(product) ? products_[static_cast<std::size_t>(product)].module_gpm_total : 0.0f;
  }
  // The record of the row's module; null without a module or product.
  const KDoseModuleStatus* module_record(int product, int row) const {
    const int module = module_of_row(row);
    if (module < 0 || !product_valid(product)) return nullptr;
    return &products_[static_cast<std::size_t>(product)].modules[static_cast<std::size_t>(module)];
  }
  // The same, only when the module counts as present.
  const KDoseModuleStatus* reported_module(int product, int row) const {
    const KDoseModuleStatus* module = module_record(product, row);
    return module != nullptr && module->present != 0 ? module : nullptr;
  }

 private:
  static bool product_valid(int product) { return product >= 0 && product < kKDoseStatusProducts; }

  const KDoseProducts& products_;
  const system_info_data& info_;
};

// The rows a kDose health check works on: the planter's row count, the rows
// enabled for the product and, of those, the rows its start targets.
struct KDoseTestRows {
  uint32_t num_rows = 0;
  std::array<bool, kKDoseStatusRows> enabled{};
  std::array<bool, kKDoseStatusRows> targeted{};

  // A row is enabled when the planter and the product (when its index is
  // valid) both enable it.
  void update(const veltrin::config::PlanterConfig& config, int product);
  // Targets the enabled rows whose module serves the product; the count.
  uint32_t target(const KDoseProductView& view, int product);
};

// A float setting as an unsigned count: NaN and negatives give 0, values
// beyond the range its largest value.
uint32_t kdose_unsigned(double value);
// seconds x 1,000,000 as unsigned microseconds, clamped as above.
uint32_t kdose_seconds_us(double seconds);
