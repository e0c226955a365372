/*
 * Shows which connector pin drives each planter row and hands presses to the editor that owns the
 * change. The provider's update copies the output list from the planter configuration and
 * refreshes the rows in use; produce then lists the same rows by the stored count. Nothing is
 * written back to the configuration here.
 */
#include "gui/sections/service/custom_output_sections.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/palette.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int32_t kCustomOutputButtonStyle = 11;
constexpr int32_t kCustomOutputPinsPerConnector = 32;

const std::array<TextBoxDescriptor, 1> kCustomOutputTitleRows = {{
    {0, TextArg(), {10, 4, 240, 36}, kAlignLeft, 14, 12, 0, 0, kBlack, kWhite, {}},
}};

const std::array<SettingButtonDescriptor, 1> kCustomOutputButtonRows = {{
    {0, kCustomOutputButtonStyle, {270, 4, 240, 36}, TextArg(), TextArg(), 0, {}, -1, -1, -1, nullptr, 0},
}};

}  // namespace

CustomOutputSection::CustomOutputSection(int32_t row_index, CustomOutputEditor& editor)
    : Section(kCustomOutputSectionWidth, kCustomOutputSectionHeight, kCustomOutputTitleRows),
      row_index_(row_index),
      editor_(editor) {
  set_setting_buttons(kCustomOutputButtonRows);
}

void CustomOutputSection::button_pressed(int32_t) { editor_.edit_row_output(row_index_); }

void CustomOutputSection::refresh(const std::vector<int32_t>& outputs) {
  GtkWidget* widget = parent();
  const std::string title = format_with_number(TextSpec{0, "Row %d", nullptr}, row_index_ + 1);
  text_boxes()[0].set_text(widget, TextArg(title.c_str()));
  int32_t connector = 0;
  int32_t pin = 0;
  // A row beyond the end of the list keeps 0 and 0 and reads "TK1, Pin 1", just as a stored 0
  // does.
  if (static_cast<std::size_t>(row_index_) < outputs.size()) {
    const int32_t value = outputs[static_cast<std::size_t>(row_index_)];
    // One number holds both parts, 32 pins to a connector: 37 splits into connector 1 and pin 5,
    // shown from 1 as "TK2, Pin 6".
    connector = value / kCustomOutputPinsPerConnector;
    pin = value % kCustomOutputPinsPerConnector;
  }
  const std::string label =
      format_with_numbers(TextSpec{0, "TK%d, Pin %d", nullptr}, connector + 1, pin + 1);
  buttons()[0].label_box().set_text(widget, TextArg(label.c_str()));
}

CustomOutputProvider::CustomOutputProvider(CustomOutputEditor& editor) {
  // All the sections are made once, so pointers handed out by produce stay valid when the row
  // count changes. Each keeps a reference to the editor, which must outlive them.
  for (int32_t row = 0; row < kCustomOutputRowsMax; ++row) {
    sections_[static_cast<std::size_t>(row)] = std::make_unique<CustomOutputSection>(row, editor);
  }
}

void CustomOutputProvider::update(GuiData data) {
  const veltrin::config::PlanterConfig& config =
      data ? data->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  const auto& planter = config.planter();
  // The limit is applied while the count is still unsigned, so a huge value becomes 54 instead of
  // turning negative in the cast.
  row_count_ = static_cast<int32_t>(std::min<uint32_t>(planter.num_rows(), kCustomOutputRowsMax));
  const std::vector<int32_t> outputs(planter.row_tk_output().begin(), planter.row_tk_output().end());
  for (int32_t row = 0; row < row_count_; ++row) section(row).refresh(outputs);
}

void CustomOutputProvider::produce(std::vector<Section*>& sections) {
  for (int32_t row = 0; row < row_count_; ++row) sections.push_back(&section(row));
}

}  // namespace Gui
