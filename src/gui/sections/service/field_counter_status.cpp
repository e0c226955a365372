/*
 * Builds the current field's counter table from the live summary figures. Update runs through the
 * field panel, the hybrid rows, the no-hybrid row, the product rows and the liquid total, and each
 * hybrid or product row notes whether it has anything to show. Produce reads those notes to choose
 * the rows, so it reflects the last update that had data. Figures arrive in acres and gallons and
 * are converted only when the text is made.
 */
#include "gui/sections/service/field_counter_status.h"

#include <cstring>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/service/counter_status.h"
#include "gui/sections/service/counter_texts.h"
#include "gui/widgets/palette.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

TextBoxDescriptor field_counter_text_row(int32_t id, TextArg text, Rect rect, int32_t halign, int32_t font,
                                         int32_t min_font) {
  return {id, text, rect, halign, font, min_font, 3, 0, kBoxGrey, kWhite, {}};
}

TextBoxDescriptor field_counter_label_row(int32_t id, const char* text, Rect rect, int32_t halign) {
  return field_counter_text_row(id, TextSpec{0, text, nullptr}, rect, halign, 14, 12);
}

TextBoxDescriptor field_counter_value_row(int32_t id, Rect rect, int32_t halign = kAlignCentre) {
  return {id, TextArg(), rect, halign, 16, 14, 3, 1, kBoxGrey, kBlack, {}};
}

// The header's box constants are positions in this array. Boxes 5 to 7 are the column headings,
// and their left edges and widths (40/220, 270/100, 380/135) repeat those of the row boxes below,
// so a column has to be moved in all the tables together.
const std::array<TextBoxDescriptor, 12> kFieldCounterBoxes = {{
    field_counter_text_row(0, TextArg(), {0, 0, 264, 25}, kAlignLeft, 18, 16),
    field_counter_label_row(1, "Acres", {10, 30, 70, 25}, kAlignLeft),
    field_counter_label_row(2, "Units", {210, 30, 60, 25}, kAlignLeft),
    field_counter_label_row(3, "Date Started", {10, 62, 120, 25}, kAlignLeft),
    field_counter_label_row(4, "Planting Time", {10, 94, 160, 25}, kAlignLeft),
    field_counter_label_row(5, "Hybrid", {40, 126, 220, 25}, kAlignCentre),
    field_counter_label_row(6, "Acres", {270, 126, 100, 25}, kAlignCentre),
    field_counter_label_row(7, "Units", {380, 126, 135, 25}, kAlignCentre),
    field_counter_value_row(8, {90, 30, 100, 25}),
    field_counter_value_row(9, {270, 30, 140, 25}),
    field_counter_value_row(10, {140, 62, 270, 25}),
    field_counter_value_row(11, {140, 94, 270, 25}),
}};

const std::array<TextBoxDescriptor, 4> kHybridCounterBoxes = {{
    field_counter_text_row(0, TextArg(), {10, 0, 20, 25}, kAlignLeft, 16, 14),
    {1, TextArg(), {40, 0, 220, 25}, kAlignLeft, 16, 14, 3, 1, kBoxGrey, kBlack, {}},
    {2, TextArg(), {270, 0, 100, 25}, kAlignCentre, 16, 14, 3, 1, kBoxGrey, kBlack, {}},
    {3, TextArg(), {380, 0, 135, 25}, kAlignCentre, 16, 14, 3, 1, kBoxGrey, kBlack, {}},
}};

// Uses the name and amount columns of the hybrid rows and leaves the area column empty, which is
// why the amount is box 1 here and not 3.
const std::array<TextBoxDescriptor, 2> kTotalLiquidBoxes = {{
    {0, TextSpec{0, "Liquid", nullptr}, {40, 0, 220, 25}, kAlignLeft, 16, 14, 3, 1, kBoxGrey, kBlack, {}},
    {1, TextArg(), {380, 0, 135, 25}, kAlignCentre, 16, 14, 3, 1, kBoxGrey, kBlack, {}},
}};

bool counters_metric(GuiData data) { return data && data->display_config().display_units == 1; }

// A name field of the summary figures, up to its first zero or its end.
template <std::size_t N>
std::string summary_name(const std::array<char, N>& name) {
  // The length is bounded by the array, so a name that fills all N characters without a zero is
  // taken whole and nothing past it is read. A zero in the first place gives an empty name, which
  // update treats as an unused row.
  return std::string(name.data(), strnlen(name.data(), name.size()));
}

TextSpec area_label(bool metric) { return metric ? TextSpec{0, "Hectares", nullptr} : TextSpec{0, "Acres", nullptr}; }

}  // namespace

FieldCounterStatusSection::FieldCounterStatusSection()
    : Section(kCounterSectionWidth, kFieldCounterSectionHeight, kFieldCounterBoxes) {}

void FieldCounterStatusSection::update(GuiData data) {
  if (!data) return;
  const bool metric = counters_metric(data);
  const GuiSummaryFiguresRecord& figures = data->live().summary_figures;
  GtkWidget* widget = parent();
  std::span<TextBox> boxes = text_boxes();
  const std::string title = format_message_with_string(TextSpec{0, "Field Counters - %s", nullptr},
                                                       data->cff_selection().field().name().c_str());
  boxes[kTitleBox].set_text(widget, TextArg(title.c_str()));
  boxes[kAreaLabel].set_text(widget, area_label(metric));
  // The area heading over the rows follows the unit setting as well, because the rows below
  // convert their areas by the same setting.
  boxes[kRowsAreaHeader].set_text(widget, area_label(metric));
  boxes[kAreaValue].set_text(widget, TextArg(counter_area_text(figures.acres, metric).c_str()));
  // Units win whenever there are any; otherwise the seed count is shown and the label changes with
  // it. Only the panel's own label switches: the heading over the rows stays "Units", as the
  // hybrid rows show units in either case.
  if (figures.units > 0) {
    boxes[kAmountLabel].set_text(widget, TextSpec{0, "Units", nullptr});
    boxes[kAmountValue].set_text(widget, TextArg(counter_units_text(figures.units).c_str()));
  } else {
    boxes[kAmountLabel].set_text(widget, TextSpec{0, "Seeds", nullptr});
    boxes[kAmountValue].set_text(widget, TextArg(counter_seeds_text(figures.seeds).c_str()));
  }
  boxes[kDateValue].set_text(widget, TextArg(counter_date_text(figures.start_time).c_str()));
  boxes[kTimeValue].set_text(widget, TextArg(counter_duration_text(figures.planting_time).c_str()));
}

HybridCounterSection::HybridCounterSection(int32_t index, bool is_product)
    : Section(kCounterSectionWidth, kCounterRowHeight, kHybridCounterBoxes), index_(index), is_product_(is_product) {
  // Without separators the rows join up with the headings of the field panel into one table.
  set_no_separator(true);
}

// Fills one of three kinds of row, chosen by index_ and is_product_, which are fixed at
// construction. Null data changes neither the texts nor has_data_.
void HybridCounterSection::update(GuiData data) {
  if (!data) return;
  const bool metric = counters_metric(data);
  const GuiSummaryFiguresRecord& figures = data->live().summary_figures;
  GtkWidget* widget = parent();
  std::span<TextBox> boxes = text_boxes();
  std::string label;
  // Has to come before the array lookups: -1 cast to size_t would be a huge index. This row has no
  // name to go by, so planted seeds decide whether it has data.
  if (index_ < 0) {
    const GuiSummaryNoSeedHybrid& none = figures.no_seed_hybrid;
    has_data_ = none.seeds > 0;
    boxes[kRowLabel].set_hidden(true);
    boxes[kNameValue].set_text(widget, TextSpec{0, "No Hybrid", nullptr});
    boxes[kAreaValue].set_text(widget, TextArg(counter_area_text(none.acres, metric).c_str()));
    boxes[kAmountValue].set_text(widget, TextArg(counter_units_text(none.units).c_str()));
    return;
  }
  boxes[kRowLabel].show();
  if (is_product_) {
    // An index past the summary's products returns before has_data_ is set, so it stays false and
    // the row is not listed.
    if (index_ >= kSummaryLiquidProducts) return;
    const GuiSummaryLiquidProduct& product = figures.liquid_products[static_cast<std::size_t>(index_)];
    const std::string name = summary_name(product.name);
    has_data_ = !name.empty();
    // Products are numbered from 1 with an "L" in front, so index 0 reads "L1" while the first
    // hybrid reads "1".
    string_printf(&label, "L%d", index_ + 1);
    boxes[kRowLabel].set_text(widget, TextArg(label.c_str()));
    boxes[kNameValue].set_text(widget, TextArg(name.c_str()));
    boxes[kAreaValue].set_text(widget, TextArg(counter_area_text(product.acres, metric).c_str()));
    const std::string volume = counter_volume_text(product.gallons, metric);
    // The figure and its unit are named locals because set_text takes their addresses here; the
    // string behind the figure must also last until that call.
    const TextArg volume_text(volume.c_str());
    const TextArg unit_text(metric ? " L" : " gal");
    boxes[kAmountValue].set_text(widget, &volume_text, &unit_text);
    return;
  }
  if (index_ >= kSummarySeedHybrids) return;
  const GuiSummarySeedHybrid& hybrid = figures.seed_hybrids[static_cast<std::size_t>(index_)];
  const std::string name = summary_name(hybrid.seed_name);
  // The name alone decides: a named hybrid with no acres yet is listed, while figures under an
  // empty name are not.
  has_data_ = !name.empty();
  string_printf(&label, "%d", index_ + 1);
  boxes[kRowLabel].set_text(widget, TextArg(label.c_str()));
  boxes[kNameValue].set_text(widget, TextArg(name.c_str()));
  boxes[kAreaValue].set_text(widget, TextArg(counter_area_text(hybrid.acres, metric).c_str()));
  boxes[kAmountValue].set_text(widget, TextArg(counter_units_text(hybrid.units).c_str()));
}

TotalLiquidCounterSection::TotalLiquidCounterSection()
    : Section(kCounterSectionWidth, kCounterRowHeight, kTotalLiquidBoxes) {
  set_no_separator(true);
}

void TotalLiquidCounterSection::update(GuiData data) {
  if (!data) return;
  const float total = data->live().summary_figures.lintrel_liquid_dispensed;
  // Zero or less shows "--" rather than a figure. Above that, the total gets one decimal and no
  // separators: 10 gallons in metric become 37.85412 and read "37.9".
  std::string text = "--";
  if (total > 0) {
    text.clear();
    string_printf(&text, "%.01f", counter_volume(total, counters_metric(data)));
  }
  text_boxes()[kTotalValue].set_text(parent(), TextArg(text.c_str()));
}

// The sections have no default constructor, so each row is written out with its index. Raising a
// row count in the header means adding entries here, or the array does not compile.
FieldCounterStatus::FieldCounterStatus()
    : hybrids_{{{0, false},
                {1, false},
                {2, false},
                {3, false},
                {4, false},
                {5, false},
                {6, false},
                {7, false},
                {8, false},
                {9, false},
                {10, false},
                {11, false},
                {12, false},
                {13, false},
                {14, false},
                {15, false}}},
      no_hybrid_(-1, false),
      products_{{{0, true}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}}} {}

void FieldCounterStatus::update(GuiData data) {
  field_.update(data);
  for (HybridCounterSection& row : hybrids_) row.update(data);
  no_hybrid_.update(data);
  for (HybridCounterSection& row : products_) row.update(data);
  total_.update(data);
}

// The order of the calls is the order of the table. The field panel comes first because it carries
// the column headings, and it and the liquid total are listed whatever the data holds.
void FieldCounterStatus::produce(std::vector<Section*>& sections) {
  sections.push_back(&field_);
  bool any_hybrid = false;
  for (HybridCounterSection& row : hybrids_) {
    if (!row.has_data()) continue;
    sections.push_back(&row);
    any_hybrid = true;
  }
  // Keeps at least one row under the hybrid heading. With three named hybrids and no seeds outside
  // them, the three stand alone; with none named, "No Hybrid" appears even at 0 seeds.
  if (!any_hybrid || no_hybrid_.has_data()) sections.push_back(&no_hybrid_);
  for (HybridCounterSection& row : products_) {
    if (row.has_data()) sections.push_back(&row);
  }
  sections.push_back(&total_);
}

}  // namespace Gui
