#include "dataproc/health_checks/kdose_product_view.h"

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"

namespace {

bool kdose_product_index_valid(int product) { return product >= 0 && product < kKDoseStatusProducts; }

}  // namespace

int KDoseProductView::module_of_row(int row) const {
  if (row < 0 || row >= kKDoseStatusRows) return -1;
  const int module = info_.row_srm[static_cast<std::size_t>(row)];
  return module < kKDoseStatusModules ? module : -1;
}

bool KDoseProductView::row_serves_product(int row, int product) const {
  const int module = module_of_row(row);
  if (module < 0 || !kdose_product_index_valid(product)) return false;
  const std::size_t entry = static_cast<std::size_t>(product * kSystemInfoSrms + module);
  return (info_.liquid[entry].periph_state & 0x3) != 0;
}

float KDoseProductView::pump_pressure(int product) const {
  return kdose_product_index_valid(product) ? products_[static_cast<std::size_t>(product)].pump_pressure : 0.0f;
}

float KDoseProductView::total_flow_gpm(int product) const {
  return kdose_product_index_valid(product) ? products_[static_cast<std::size_t>(product)].module_gpm_total : 0.0f;
}

const KDoseModuleStatus* KDoseProductView::module_record(int product, int row) const {
  const int module = module_of_row(row);
  if (module < 0 || !kdose_product_index_valid(product)) return nullptr;
  return &products_[static_cast<std::size_t>(product)].modules[static_cast<std::size_t>(module)];
}

const KDoseModuleStatus* KDoseProductView::reported_module(int product, int row) const {
  const KDoseModuleStatus* module = module_record(product, row);
  return module != nullptr && module->present != 0 ? module : nullptr;
}

void KDoseTestRows::update(const veltrin::config::PlanterConfig& config, int product) {
  const auto& planter = config.planter();
  num_rows = planter.num_rows();
  const auto& products = config.fertility().product();
  const bool valid = product >= 0 && product < products.size();
  for (int row = 0; row < kKDoseStatusRows; ++row) {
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
  if (!(value > 0.0)) return 0;
  if (value >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(value);
}

uint32_t kdose_seconds_us(double seconds) { return kdose_unsigned(seconds * 1'000'000.0); }
