// The rows of the switch toggle test: one per in-cab switch, its name and
// how often it changed between off, on and auto, read from the GUI data's
// switch counters. The plant and swath switches have no auto position, so
// their four auto columns are disabled. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

inline constexpr int kSwitchToggleColumns = 7;
inline constexpr int32_t kSwitchToggleRowWidth = 530;
inline constexpr int32_t kSwitchToggleRowHeight = 36;

class SwitchToggleCounterSection final : public Section {
 public:
  // switch_index: 0 plant, 1 swath, 2 left, 3 centre, 4 right.
  explicit SwitchToggleCounterSection(int switch_index);
  ~SwitchToggleCounterSection() override = default;

  // The name and the six counts from the switch's transition counts.
  void show(GtkWidget* widget, const std::array<std::array<uint32_t, 3>, 3>& transitions);
  int switch_index() const { return switch_index_; }
  // Columns 1 to 6 that count changes to or from auto.
  static bool is_auto_column(int column);
  bool has_auto_position() const;

 private:
  int switch_index_;
};

class SwitchToggleCounterProducer final : public SectionProducer {
 public:
  SwitchToggleCounterProducer();
  ~SwitchToggleCounterProducer() override;

  void update(GuiData data) override;
  // Plant, left, centre, right, swath.
  void produce(std::vector<Section*>& sections) override;

  SwitchToggleCounterSection& row(int switch_index) { return *rows_[static_cast<std::size_t>(switch_index)]; }

 private:
  std::array<std::unique_ptr<SwitchToggleCounterSection>, 5> rows_;
};

}  // namespace Gui
