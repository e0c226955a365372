// The device status sections of the single row modules (up to 55) and of
// the row-unit modules (up to 54), 176 x 139 each: a section per module
// that reports, or a single notice while modules update their firmware.
// Nothing in the meter test-stand mode. GTK thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"
#include "gui/sections/device_status/device_status_inputs.h"

namespace Gui {

// The row module texts of a state and a comm state; "?" when unknown.
const char* row_module_state_text(uint8_t state);
const char* row_module_comm_text(uint8_t comm_state);

class SRMStatus : public SectionProducer {
 public:
  static constexpr int kStateValue = 5;
  static constexpr int kCommValue = 6;

  explicit SRMStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  Section& notice() { return notice_; }
  Section* module(int i) { return slots_[static_cast<std::size_t>(i)].get(); }
  // The first row module section, else null.
  Section* first_section();

 private:
  Section notice_;
  std::array<std::unique_ptr<Section>, kStatusRowModules> slots_;
  bool updating_ = false;
  int32_t system_mode_ = 0;
};

class RUMStatus : public SectionProducer {
 public:
  static constexpr int kVoltageValue = 5;
  static constexpr int kErrorsValue = 7;
  static constexpr int kResetsValue = 8;

  explicit RUMStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  Section& notice() { return notice_; }
  Section* module(int i) { return slots_[static_cast<std::size_t>(i)].get(); }
  Section* first_section();

 private:
  Section notice_;
  std::array<std::unique_ptr<Section>, kStatusRowUnits> slots_;
  bool updating_ = false;
  int32_t system_mode_ = 0;
};

}  // namespace Gui
