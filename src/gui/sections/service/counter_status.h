// The two resettable area counters A and B of the counter details screen:
// one 528 x 100 panel each with the area, the seeds or units and the reset
// date, and a Reset button that asks first and then asks the data
// processing thread to reset that counter. The producer shows both except
// in the meter test-stand mode. GTK thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/gui_data/gui_data.h"
#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

inline constexpr int32_t kCounterSectionWidth = 528;
inline constexpr int32_t kCounterSectionHeight = 100;

// Posts one system command resetting counter A (0) or B (1).
void post_counter_reset(int32_t counter_index);

class CounterStatusSection : public Section {
 public:
  // Box and button numbers.
  static constexpr int kTitleBox = 0;
  static constexpr int kAreaLabel = 1;
  static constexpr int kAmountLabel = 2;
  static constexpr int kAreaValue = 4;
  static constexpr int kAmountValue = 5;
  static constexpr int kDateValue = 6;
  static constexpr int kResetButton = 0;

  explicit CounterStatusSection(int32_t counter_index);

  void update(GuiData data);
  // Any button: the reset question.
  void button_pressed(int32_t index) override;

  int32_t counter_index() const { return counter_index_; }
  int32_t units_setting() const { return units_setting_; }

 private:
  int32_t counter_index_;
  int32_t units_setting_ = 0;
};

class CounterStatus : public SectionProducer {
 public:
  CounterStatus();

  void update(GuiData data) override;
  void produce(std::vector<Section*>& sections) override;

  CounterStatusSection& counter(int i) { return i == 0 ? counter_a_ : counter_b_; }

 private:
  CounterStatusSection counter_a_;
  CounterStatusSection counter_b_;
  int32_t system_mode_ = 0;
};

}  // namespace Gui
