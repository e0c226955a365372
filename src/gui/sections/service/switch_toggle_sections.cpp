/*
 * Shows, for each in-cab switch, how often it went from one state to another. The producer passes
 * each switch's 3 x 3 table of transition counts to its section, and kToggleChanges maps the six
 * count columns onto the table's from and to indices. The lines are stored by switch index but
 * listed in the order of kToggleOrder. The entries where a state changes to itself are not shown.
 */
#include "gui/sections/service/switch_toggle_sections.h"

#include <cstdio>
#include <memory>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/palette.h"
#include "packets/gui_incab_status.h"

namespace Gui {

namespace {

constexpr int kPlantSwitch = 0;
constexpr int kSwathSwitch = 1;
// The three states index both dimensions of the transition table, so their values must follow its
// layout.
constexpr int kSwitchOffState = 0;
constexpr int kSwitchOnState = 1;
constexpr int kSwitchAutoState = 2;
constexpr int32_t kToggleColumnPitch = 75;
constexpr int32_t kToggleFirstColumnX = 5;
constexpr int32_t kToggleCellWidth = 70;
constexpr int32_t kToggleCellY = 3;
constexpr char kToggleNoValue[] = "--";
// Switch indices in the order they are listed: swath, index 1, comes last.
constexpr std::array<int, 5> kToggleOrder{0, 2, 3, 4, 1};
constexpr std::array<const char*, 5> kToggleNames{"Plant", "Swath", "Left", "Center", "Right"};

// The change each count column shows: {from, to}.
struct ToggleChange {
  int from;
  int to;
};
// Entry i belongs to column i + 1, because column 0 holds the name. Column 4, for example, reads
// entry 3 and shows transitions[1][2], from on to auto.
constexpr std::array<ToggleChange, kSwitchToggleColumns - 1> kToggleChanges{{
    {kSwitchOffState, kSwitchOnState},
    {kSwitchOffState, kSwitchAutoState},
    {kSwitchOnState, kSwitchOffState},
    {kSwitchOnState, kSwitchAutoState},
    {kSwitchAutoState, kSwitchOffState},
    {kSwitchAutoState, kSwitchOnState},
}};

const std::array<TextBoxDescriptor, kSwitchToggleColumns>& toggle_row_boxes() {
  // Built on the first call and shared by all sections. Column i starts at 5 + 75 i, so column 6
  // covers x = 455 to 525 of the 530-pixel line.
  static const std::array<TextBoxDescriptor, kSwitchToggleColumns> rows = [] {
    std::array<TextBoxDescriptor, kSwitchToggleColumns> table{};
    for (int i = 0; i < kSwitchToggleColumns; ++i) {
      table[static_cast<std::size_t>(i)] = {i,
                                            TextArg(kToggleNoValue),
                                            {kToggleFirstColumnX + i * kToggleColumnPitch, kToggleCellY,
                                             kToggleCellWidth, kSwitchToggleRowHeight},
                                            kAlignCentre,
                                            18,
                                            12,
                                            0,
                                            0,
                                            kBlack,
                                            kWhite,
                                            {}};
    }
    return table;
  }();
  return rows;
}

}  // namespace

SwitchToggleCounterSection::SwitchToggleCounterSection(int switch_index)
    : Section(kSwitchToggleRowWidth, kSwitchToggleRowHeight, toggle_row_boxes()), switch_index_(switch_index) {}

bool SwitchToggleCounterSection::is_auto_column(int column) {
  // The name column and numbers out of range count as not auto, which also keeps column - 1 inside
  // the table. Of the rest, 2, 4, 5 and 6 are auto columns.
  if (column < 1 || column >= kSwitchToggleColumns) return false;
  const ToggleChange& change = kToggleChanges[static_cast<std::size_t>(column - 1)];
  return change.from == kSwitchAutoState || change.to == kSwitchAutoState;
}

bool SwitchToggleCounterSection::has_auto_position() const {
  return switch_index_ != kPlantSwitch && switch_index_ != kSwathSwitch;
}

void SwitchToggleCounterSection::show(GtkWidget* widget,
                                      const std::array<std::array<uint32_t, 3>, 3>& transitions) {
  std::span<TextBox> boxes = text_boxes();
  // switch_index_ is used unchecked and has to be 0 to 4. The name goes through a TextSpec, unlike
  // the counts, which are passed as plain text.
  boxes[0].set_text(widget, TextSpec{0, kToggleNames[static_cast<std::size_t>(switch_index_)], nullptr});
  for (int column = 1; column < kSwitchToggleColumns; ++column) {
    TextBox& box = boxes[static_cast<std::size_t>(column)];
    // Such a column shows "--" rather than a count, so a change that cannot happen is not mistaken
    // for one that was counted 0 times.
    if (is_auto_column(column) && !has_auto_position()) {
      box.set_text(widget, TextArg(kToggleNoValue));
      continue;
    }
    const ToggleChange& change = kToggleChanges[static_cast<std::size_t>(column - 1)];
    // Room enough for the largest 32-bit count, 4294967295, with its ten digits and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%u",
                  transitions[static_cast<std::size_t>(change.from)][static_cast<std::size_t>(change.to)]);
    box.set_text(widget, TextArg(text));
  }
}

SwitchToggleCounterProducer::SwitchToggleCounterProducer() {
  // rows_, kToggleNames and kToggleOrder are each sized 5 on their own, so a change of
  // kCabSwitchCount has to be carried into all three.
  for (int i = 0; i < kCabSwitchCount; ++i) {
    rows_[static_cast<std::size_t>(i)] = std::make_unique<SwitchToggleCounterSection>(i);
  }
}

SwitchToggleCounterProducer::~SwitchToggleCounterProducer() = default;

void SwitchToggleCounterProducer::update(GuiData data) {
  // Without data the lines keep their last texts, or the "--" of the descriptors before the first
  // update.
  if (!data) return;
  const incab_status_t& switches = data->live().cab_switches;
  for (int i = 0; i < kCabSwitchCount; ++i) {
    SwitchToggleCounterSection& section = row(i);
    section.show(section.parent(), switches.transitions[static_cast<std::size_t>(i)]);
  }
}

void SwitchToggleCounterProducer::produce(std::vector<Section*>& sections) {
  // All five lines are listed whether or not data has arrived.
  for (const int i : kToggleOrder) sections.push_back(rows_[static_cast<std::size_t>(i)].get());
}

}  // namespace Gui
