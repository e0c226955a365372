// The seed data screen's rows: one 132 x 69 panel per planter row with
// "Row %d" and the seeds its seed tube counted since the last reset, and
// the producer that owns a panel for each of the 54 possible rows and
// shows the first rows the seed-counter block counts. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/gui_data/gui_data.h"
#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

inline constexpr int32_t kSeedCounterSectionWidth = 132;
inline constexpr int32_t kSeedCounterSectionHeight = 69;
inline constexpr int kSeedCounterSectionRows = 54;
// The largest count shown.
inline constexpr int32_t kSeedCounterMaxShown = 999999;

class SeedCounterSection : public Section {
 public:
  static constexpr int kLabelBox = 0;
  static constexpr int kCountBox = 1;

  explicit SeedCounterSection(int row);

  void show_count(int32_t count);
  int row() const { return row_; }

 private:
  int row_;
};

class SeedCounterProducer : public SectionProducer {
 public:
  SeedCounterProducer();

  void update(GuiData data) override;
  void produce(std::vector<Section*>& sections) override;

  SeedCounterSection& section(int row) { return *sections_[static_cast<std::size_t>(row)]; }
  int row_count() const { return row_count_; }

 private:
  std::array<std::unique_ptr<SeedCounterSection>, kSeedCounterSectionRows> sections_;
  int row_count_ = 0;
};

}  // namespace Gui
