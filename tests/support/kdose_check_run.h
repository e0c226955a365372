// Test helpers of the kDose health checks: a kDose HD planter whose first
// product enables its rows, a system record with module r + 1 on row r
// serving product 0, and the products' records with those modules
// reporting a flow.
#pragma once

#include <cstdint>
#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/kdose_product_view.h"
#include "support/health_check_run.h"

using KDoseProductConfig = veltrin::config::PlanterConfig_Fertility_Product;

// rows rows, all active and enabled for product 0 (off 5 s, settling 20 s,
// recording 5 s; default 5, minimum 3, maximum 10 gpa; 3 and 5 mph).
inline veltrin::config::PlanterConfig kdose_health_check_planter(int rows) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  for (int row = 0; row < rows; ++row) config.mutable_planter()->add_row_active(true);
  auto* fertility = config.mutable_fertility();
  fertility->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
  KDoseProductConfig* product = fertility->add_product();
  for (int row = 0; row < rows; ++row) product->add_row_enabled(true);
  return config;
}

// The module network up, module r + 1 on row r for rows rows, each
// module's kDose entry of product 0 active.
inline std::unique_ptr<system_info_data> kdose_health_check_info(int rows) {
  auto info = health_check_info(rows);
  info->row_srm.fill(0xFF);
  for (int row = 0; row < rows; ++row) {
    const auto module = static_cast<std::size_t>(row + 1);
    info->row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(module);
    info->liquid[module].periph_state = PERIPH_ACTIVE;
  }
  return info;
}

// The products' records: modules 1 to rows present with the flow given.
struct KDoseProductsFixture {
  KDoseProducts products{};

  void report(int rows, float rate_gpa, float gpm = 0.0f) {
    for (int row = 0; row < rows; ++row) {
      KDoseModuleStatus& module = products[0].modules[static_cast<std::size_t>(row + 1)];
      module.present = 1;
      module.rate = rate_gpa;
      module.gpm = gpm;
    }
  }
  void silence(int row) { products[0].modules[static_cast<std::size_t>(row + 1)].present = 0; }
  KDoseModuleStatus& module_of_row(int row) { return products[0].modules[static_cast<std::size_t>(row + 1)]; }
};
