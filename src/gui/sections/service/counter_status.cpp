/*
 * Fills the panels of counters A and B from the display data and turns a press on Reset into a
 * question whose Yes posts a reset command. The producer's update stores the system mode and
 * passes the data on to both panels; its produce then lists them by that stored mode, so update
 * has to come first. A reset writes no box here: the figures on screen change when a later update
 * brings new ones.
 */
#include "gui/sections/service/counter_status.h"

#include <array>
#include <string>

#include "ConnectCommands.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/section_commands.h"
#include "gui/sections/service/counter_texts.h"
#include "gui/widgets/palette.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kCounterTestStandMode = 4;
constexpr int kCounterYesButton = 1;

TextBoxDescriptor counter_title_row(int32_t id, Rect rect) {
  return {id, TextArg(), rect, kAlignLeft, 18, 16, 3, 0, kBoxGrey, kWhite, {}};
}

TextBoxDescriptor counter_label_row(int32_t id, const char* text, Rect rect) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignLeft, 14, 12, 3, 0, kBoxGrey, kWhite, {}};
}

TextBoxDescriptor counter_value_row(int32_t id, Rect rect) {
  return {id, TextArg(), rect, kAlignCentre, 16, 14, 3, 1, kBoxGrey, kBlack, {}};
}

// Box constants in the header are positions in this array, so kAreaValue = 4 means the fifth row;
// moving a row means changing its constant too. The "Acres" and "Units" texts are only starting
// values that update replaces.
const std::array<TextBoxDescriptor, 7> kCounterStatusBoxes = {{
    counter_title_row(0, {0, 0, 264, 25}),
    counter_label_row(1, "Acres", {10, 30, 70, 25}),
    counter_label_row(2, "Units", {210, 30, 60, 25}),
    counter_label_row(3, "Date Reset", {10, 62, 120, 25}),
    counter_value_row(4, {90, 30, 100, 25}),
    counter_value_row(5, {270, 30, 140, 25}),
    counter_value_row(6, {140, 62, 270, 25}),
}};

const std::array<SettingButtonDescriptor, 1> kCounterResetButtons = {{
    {0, 11, {430, 9, 76, 76}, TextSpec{0, "Reset", nullptr}, TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0},
}};

const char* counter_letter(int32_t counter_index) { return counter_index == 0 ? "A" : "B"; }

}  // namespace

// Any index but 0 means B, the same split as counter_letter, so the letter in the question and the
// counter that is reset agree.
void post_counter_reset(int32_t counter_index) {
  using veltrin::protobuf::SystemCommand;
  SystemCommand command;
  command.add_reset_counter(counter_index == 0 ? SystemCommand::COUNTER_A : SystemCommand::COUNTER_B);
  post_system_command(command);
}

CounterStatusSection::CounterStatusSection(int32_t counter_index)
    : Section(kCounterSectionWidth, kCounterSectionHeight, kCounterStatusBoxes), counter_index_(counter_index) {
  set_setting_buttons(kCounterResetButtons);
}

void CounterStatusSection::update(GuiData data) {
  if (!data) return;
  units_setting_ = data->display_config().display_units;
  const bool metric = units_setting_ == 1;
  GtkWidget* widget = parent();
  std::span<TextBox> boxes = text_boxes();
  const std::string title =
      format_message_with_string(TextSpec{0, "Counter %s", nullptr}, counter_letter(counter_index_));
  boxes[kTitleBox].set_text(widget, TextArg(title.c_str()));
  boxes[kAreaLabel].set_text(widget, metric ? TextSpec{0, "Hectares", nullptr} : TextSpec{0, "Acres", nullptr});
  // With no record for this counter, the title and area label are already renewed while the amount
  // label and the values keep their last text.
  const GuiFieldCounterRecord* counter = data->field_counter(counter_index_);
  if (counter == nullptr) return;
  boxes[kAreaValue].set_text(widget, TextArg(counter_area_text(counter->acres, metric).c_str()));
  // The label changes along with the figure: 0 units and 41250 seeds show as "Seeds" and "41,250".
  if (counter->units > 0) {
    boxes[kAmountLabel].set_text(widget, TextSpec{0, "Units", nullptr});
    boxes[kAmountValue].set_text(widget, TextArg(counter_units_text(counter->units).c_str()));
  } else {
    boxes[kAmountLabel].set_text(widget, TextSpec{0, "Seeds", nullptr});
    boxes[kAmountValue].set_text(widget, TextArg(counter_seeds_text(counter->seeds).c_str()));
  }
  boxes[kDateValue].set_text(widget, TextArg(counter_date_text(counter->date_reset).c_str()));
}

void CounterStatusSection::button_pressed(int32_t) {
  Popup popup;
  popup.set_text_printf(TextSpec{0, "Are you sure that you want to reset counter %s?", nullptr},
                        counter_letter(counter_index_));
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  // Captures the index by value rather than the section, so the answer does not depend on the
  // section still existing. Any button other than Yes leaves the counter alone.
  popup.callback = [counter = counter_index_](int button) {
    if (button == kCounterYesButton) post_counter_reset(counter);
  };
  popup.post();
}

CounterStatus::CounterStatus() : counter_a_(0), counter_b_(1) {}

void CounterStatus::update(GuiData data) {
  // Null data counts as mode 0: both panels are still listed and keep their earlier texts, because
  // their own update returns at once.
  system_mode_ = data ? data->live().system_info.system_mode : 0;
  if (system_mode_ == kCounterTestStandMode) return;
  counter_a_.update(data);
  counter_b_.update(data);
}

void CounterStatus::produce(std::vector<Section*>& sections) {
  if (system_mode_ == kCounterTestStandMode) return;
  sections.push_back(&counter_a_);
  sections.push_back(&counter_b_);
}

}  // namespace Gui
