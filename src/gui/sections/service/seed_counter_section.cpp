/*
 * Shows a seed count per planter row in a panel of two boxes. The producer makes every panel up
 * front, and each update writes the live counts into the first row_count_ of them; produce then
 * lists exactly those. The listed pointers stay owned by the producer.
 */
#include "gui/sections/service/seed_counter_section.h"

#include <algorithm>
#include <string>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/palette.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// The order must match kLabelBox and kCountBox, which index text_boxes().
const std::array<TextBoxDescriptor, 2> kSeedCounterBoxes = {{
    {SeedCounterSection::kLabelBox, TextArg(), {6, 3, 120, 25}, kAlignCentre, 16, 14, 0, 0, kBoxGrey, kWhite, {}},
    {SeedCounterSection::kCountBox, TextArg(), {21, 32, 90, 25}, kAlignCentre, 16, 14, 0, 1, kBoxGrey, kBlack, {}},
}};

}  // namespace

SeedCounterSection::SeedCounterSection(int row)
    : Section(kSeedCounterSectionWidth, kSeedCounterSectionHeight, kSeedCounterBoxes), row_(row) {
  // Rows count from 0 inside and from 1 on the screen. The label is written once, as later updates
  // change only the count.
  const std::string label = format_with_number(TextSpec{0, "Row %d", nullptr}, row + 1);
  text_boxes()[kLabelBox].set_text(nullptr, TextArg(label.c_str()));
}

void SeedCounterSection::show_count(int32_t count) {
  // Keeps the text within six digits: -5 shows as 0 and 1234567 as 999999.
  const std::string text = std::to_string(std::clamp(count, 0, kSeedCounterMaxShown));
  text_boxes()[kCountBox].set_text(parent(), TextArg(text.c_str()));
}

SeedCounterProducer::SeedCounterProducer() {
  for (int row = 0; row < kSeedCounterSectionRows; ++row)
    sections_[static_cast<std::size_t>(row)] = std::make_unique<SeedCounterSection>(row);
}

void SeedCounterProducer::update(GuiData data) {
  if (!data) return;
  const GuiSeedCountersRecord& counters = data->live().seed_counters;
  // The count comes from the data block, so it is bounded to the panels that exist before it
  // serves as a loop limit here and in produce(). Panels past it keep their old text but are not
  // listed.
  row_count_ = std::clamp(counters.row_count, 0, kSeedCounterSectionRows);
  for (int row = 0; row < row_count_; ++row) {
    sections_[static_cast<std::size_t>(row)]->show_count(counters.second[static_cast<std::size_t>(row)]);
  }
}

void SeedCounterProducer::produce(std::vector<Section*>& sections) {
  for (int row = 0; row < row_count_; ++row) sections.push_back(sections_[static_cast<std::size_t>(row)].get());
}

}  // namespace Gui
