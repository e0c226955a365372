// A kRotor planter (54 rows unless told) with 30-inch rows, the antenna
// 10 ft ahead of the planter, one seeding drive section for every row and
// two kDose products, seeding and kDose saved in automatic mode; and its GPS
// fixes at 5 mph and 5 Hz north along the meridian from just north of the
// equator, where the striped prescription lies.
#pragma once

#include <cstdint>
#include <memory>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config/change_set/config_ref.h"

inline constexpr int kKrotorPrescriptionRows = 54;
inline constexpr int kKrotorPrescriptionProducts = 2;
inline constexpr double kKrotorPrescriptionStepDeg = 4.0e-6;  // 0.44 m a fix

inline veltrin::config::ConfigRef krotor_prescription_planter_config(int rows = kKrotorPrescriptionRows) {
  using namespace veltrin::config;
  PlanterConfig config;
  PlanterConfig_Planter* planter = config.mutable_planter();
  planter->set_num_rows(static_cast<uint32_t>(rows));
  planter->set_row_spacing(30.0f);
  planter->set_effective_row_spacing(30.0f);
  planter->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  planter->mutable_planter_offset()->set_x(-10.0f);
  PlanterConfig_VariableRate* rate = config.mutable_variable_rate();
  rate->set_saved_seeding_mode(PlanterConfig_VariableRate::VR_MODE_AUTOMATIC);
  PlanterConfig_VariableRate_DriveSection* drive = rate->add_planting_drive_section();
  drive->set_state(PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
  drive->add_tank()->set_default_population(34000.0);
  PlanterConfig_SwathControl* swath = config.mutable_swath_control();
  swath->set_control_style(PlanterConfig_SwathControl::CONTROL_KROTOR);
  swath->set_section_count(static_cast<uint32_t>(rows));
  for (int row = 0; row < rows; ++row) {
    planter->add_row_active(true);
    planter->add_row_y_offset((static_cast<float>(row) - static_cast<float>(rows - 1) / 2.0f) * 2.5f);
    swath->add_row_swath_section(row);
    rate->add_row_section(0);
  }
  config.mutable_fertility()->set_fertility_system(PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE);
  for (int p = 0; p < kKrotorPrescriptionProducts; ++p) {
    auto* product = config.mutable_fertility()->add_product();
    product->set_enabled(true);
    product->set_blend_name(p == 0 ? "N" : "S");
    product->set_saved_vr_mode(PlanterConfig_VariableRate::VR_MODE_AUTOMATIC);
    product->set_section_count(static_cast<uint32_t>(rows));
    for (int row = 0; row < rows; ++row) product->add_row_section(row);
  }
  return ConfigRef(std::make_shared<const PlanterConfig>(config), std::make_shared<const CTDependencyList>());
}

// The path's fix of that index, taken at now_us.
inline Comm::GpsFix krotor_prescription_fix(int64_t now_us, int index) {
  Comm::GpsFix fix;
  fix.events = Comm::kGpsEventBytes | Comm::kGpsEventNewPosition | Comm::kGpsEventValidPosition;
  fix.position_time = now_us;
  fix.gps_time = now_us;
  fix.latitude = 1.0e-4 + kKrotorPrescriptionStepDeg * index;
  fix.longitude = 0.0;
  fix.speed = 5.0f;
  fix.fix_quality = 4;
  fix.satellites = 12;
  fix.average_satellites = 12;
  fix.position_rate = 5;
  fix.hdop = 0.8f;
  return fix;
}
