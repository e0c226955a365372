// The device status sections of the harness connectors (1A, 1B, 2A, 2B,
// two per line) and of the two Lintrel modules: a section per module that
// exists while the module (or its connector partner) reports or the bus
// scan runs. Nothing in the meter test-stand mode. GTK thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

struct DeviceStatusInputs;

class TKStatus : public SectionProducer {
 public:
  static constexpr int kLongTitle = 0;
  static constexpr int kShortTitle = 1;
  static constexpr int kStateBox = 2;
  static constexpr int kHwVersionValue = 10;
  static constexpr int kVoltageValue = 11;
  static constexpr int kCurrentValue = 12;
  static constexpr int kResetsValue = 13;

  explicit TKStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  // Null while connector i has no section.
  Section* connector(int i) { return slots_[static_cast<std::size_t>(i)].get(); }

 private:
  std::array<std::unique_ptr<Section>, 4> slots_;
  int32_t system_mode_ = 0;
};

class LNMStatus : public SectionProducer {
 public:
  static constexpr int kHwVersionValue = 4;
  static constexpr int kVoltageValue = 5;
  static constexpr int kResetsValue = 6;

  explicit LNMStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  Section* module(int i) { return slots_[static_cast<std::size_t>(i)].get(); }

 private:
  std::array<std::unique_ptr<Section>, 2> slots_;
  int32_t system_mode_ = 0;
};

}  // namespace Gui
