// The custom outputs list: one panel per planter row naming the Tessik
// Connector output that drives it ("TK%d, Pin %d", both counted from 1); a
// press on its button asks the owning screen to edit that row. GTK thread
// only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

// What a row's button press reaches: the screen that edits the outputs.
class CustomOutputEditor {
 public:
  virtual ~CustomOutputEditor() = default;
  virtual void edit_row_output(int32_t row) = 0;
};

inline constexpr int32_t kCustomOutputSectionWidth = 528;
inline constexpr int32_t kCustomOutputSectionHeight = 47;
inline constexpr int32_t kCustomOutputRowsMax = 54;

class CustomOutputSection final : public Section {
 public:
  CustomOutputSection(int32_t row_index, CustomOutputEditor& editor);

  void button_pressed(int32_t index) override;
  // The row's title and its output, from the planter's row list.
  void refresh(const std::vector<int32_t>& outputs);

  int32_t row_index() const { return row_index_; }

 private:
  int32_t row_index_;
  CustomOutputEditor& editor_;
};

class CustomOutputProvider final : public SectionProducer {
 public:
  explicit CustomOutputProvider(CustomOutputEditor& editor);

  // Reads the row count and refreshes the rows shown.
  void update(GuiData data) override;
  void produce(std::vector<Section*>& sections) override;

  int32_t row_count() const { return row_count_; }
  CustomOutputSection& section(int32_t row) { return *sections_[static_cast<std::size_t>(row)]; }

 private:
  std::array<std::unique_ptr<CustomOutputSection>, kCustomOutputRowsMax> sections_;
  int32_t row_count_ = 0;
};

}  // namespace Gui
