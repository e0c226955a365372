// The device status sections of the cab control module (with the Lintrel
// modules it found and the cab switch positions) and of the three CAN
// buses (usage with its peak, which a press on a bus section restarts).
// Nothing in the meter test-stand mode. GTK thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

struct DeviceStatusInputs;

// The switch line: switch 0, switches 2 to 4, then switch 1.
std::string cab_switch_line(const std::array<int32_t, 5>& switches);

class InCabStatusSection : public Section {
 public:
  InCabStatusSection();
  void press(int32_t, int32_t) override {}
};

class InCabStatus : public SectionProducer {
 public:
  static constexpr int kTitle = 0;
  static constexpr int kVoltageValue = 10;
  static constexpr int kLintrelValue = 12;
  static constexpr int kSwitchValue = 16;

  explicit InCabStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  Section& section() { return section_; }

 private:
  InCabStatusSection section_;
  bool shown_ = false;
};

class CANStatus;

class CANStatusSection : public Section {
 public:
  explicit CANStatusSection(CANStatus& owner);
  // Inside (12..164, 25..169): the peaks restart at the next refresh.
  void press(int32_t x, int32_t y) override;

 private:
  CANStatus& owner_;
};

class CANStatus : public SectionProducer {
 public:
  static constexpr int kUsageValue = 5;
  static constexpr int kPeakValue = 6;

  explicit CANStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  void request_peak_reset() { peak_reset_ = true; }
  // Null before the first refresh.
  Section* bus(int i) { return buses_[static_cast<std::size_t>(i)].get(); }
  float peak(int i) const { return peaks_[static_cast<std::size_t>(i)]; }

 private:
  std::array<std::unique_ptr<CANStatusSection>, 3> buses_;
  std::array<float, 3> peaks_{};
  bool peak_reset_ = false;
  int32_t system_mode_ = 0;
};

}  // namespace Gui
