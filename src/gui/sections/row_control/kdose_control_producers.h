// The producers of the kDose control screens. The kDose HD producer hands
// out the rate panel, the set points or the tank (as the swath panel
// chooses), the swath panel and the clutch strip; the Meridox producer the
// rate, tank and pressure panels. Each owns its panels and shows one
// fertility product, 0 until its screen sets another. GTK thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/sections/core/section_producer.h"
#include "gui/sections/rates/kdose_meridox_sections.h"
#include "gui/sections/rates/kdose_rate_swath_sections.h"
#include "gui/sections/rates/kdose_hd_control_set_points_section.h"
#include "gui/sections/rates/kdose_control_tank_section.h"
#include "gui/sections/row_control/row_control_clutch_left_right_sections.h"

namespace Gui {

class KDoseHDControlSectionsProducer final : public SectionProducer {
 public:
  KDoseHDControlSectionsProducer() = default;

  // Clamped to 0..min(1, products - 1); handed to every kDose panel.
  void set_product(int32_t index);
  // Rate, set points, swath and tank, then the second panel's choice, then
  // the clutch strip.
  void update(GuiData data) override;
  // Rate, second panel, swath, clutch strip.
  void produce(std::vector<Section*>& sections) override;

  float selected_row_rate() const { return set_points_.selected_row_rate(); }
  void set_selected_row_rate(float rate) { set_points_.set_selected_row_rate(rate); }

  int32_t product() const { return product_; }
  KDoseHDControlRateSection& rate() { return rate_; }
  KDoseHDControlSetPointsSection& set_points() { return set_points_; }
  KDoseHDControlSwathSection& swath() { return swath_; }
  KDoseControlTankSection& tank() { return tank_; }
  RowControlClutchLeftRightSections& clutches() { return clutches_; }
  Section* second_panel() const { return second_panel_; }

 private:
  int32_t product_ = 0;
  KDoseHDControlRateSection rate_;
  KDoseHDControlSetPointsSection set_points_;
  KDoseHDControlSwathSection swath_;
  KDoseControlTankSection tank_;
  RowControlClutchLeftRightSections clutches_;
  Section* second_panel_ = &tank_;
};

class KDoseMeridoxControlSectionsProducer final : public SectionProducer {
 public:
  KDoseMeridoxControlSectionsProducer() = default;

  // Clamped to 0..min(1, products - 1); handed to every panel.
  void set_product(int32_t index);
  void update(GuiData data) override;
  // Rate, tank, pressure.
  void produce(std::vector<Section*>& sections) override;

  int32_t product() const { return product_; }
  KDoseMeridoxControlRateSection& rate() { return rate_; }
  KDoseControlTankSection& tank() { return tank_; }
  KDoseMeridoxControlPressureSection& pressure() { return pressure_; }

 private:
  int32_t product_ = 0;
  KDoseMeridoxControlRateSection rate_;
  KDoseControlTankSection tank_;
  KDoseMeridoxControlPressureSection pressure_;
};

}  // namespace Gui
