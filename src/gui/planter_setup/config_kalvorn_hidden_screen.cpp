/*
 * Shows three read-only lines, each a label beside a value taken from the planter configuration.
 * The constructor lays out the boxes, show_screen gives them the drawing area, and update turns
 * the settings into the strings that draw paints. The logging rows pass through a 64-bit mask,
 * which format_row_list expands into one flag per row and then into text.
 */
#include "gui/planter_setup/config_kalvorn_hidden_screen.h"

#include <algorithm>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/dashboard/kalvorn_setup_names.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/screen_base/placeholder_screen.h"
#include "gui/widgets/palette.h"
#include "gui/window/screen_registry.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

// The width of the uint64_t mask; both the rows entered into the mask and the row count given to
// the formatter are held to it.
constexpr int kMaskRows = 64;
constexpr int kLineHeight = 40;
constexpr int kFirstLineY = 80;
constexpr int kFont = 18;
constexpr int kMinFont = 10;
constexpr TextSpec kLabelTexts[ConfigKalvornHiddenScreen::kLines] = {
    {0, "Watchdog\nMode", nullptr}, {0, "Kalvorn\nConfig", nullptr}, {0, "SRM High\nSpeed Logging", nullptr}};
constexpr RgbColor kBackground{20 / 255.0, 20 / 255.0, 20 / 255.0};

// The high-speed logging rows as a mask: bit r for each depth sensor's
// planter row r of 0..63 (-1, the PDM, and larger rows set nothing).
uint64_t logging_row_mask(const veltrin::config::PlanterConfig& config) {
  uint64_t mask = 0;
  for (const auto& row : config.sensors().depth().row()) {
    // The range check has to come before the shift, since shifting a 64-bit value by a negative
    // amount or by 64 or more is undefined. The one is 64 bits wide so that rows above 31 work
    // too.
    if (row.planter_row() >= 0 && row.planter_row() < kMaskRows) mask |= uint64_t{1} << row.planter_row();
  }
  return mask;
}

}  // namespace

// Bits count from 0 and the listed rows from 1. With eight rows, planter rows 2, 3, 4 and 7 give
// the mask 4 + 8 + 16 + 128 = 156, listed as "3-5, 8" when set bits are selected.
int32_t format_row_list(GString* text, int row_count, uint64_t mask, int32_t selecting_value, int32_t exclude) {
  if (text == nullptr) return 0;
  const RowSelection selection{mask, selecting_value, exclude};
  // A negative count becomes an empty list; converted directly to size_t it would ask for an
  // enormous vector.
  std::vector<int32_t> selected(static_cast<std::size_t>(std::max(row_count, 0)));
  for (std::size_t i = 0; i < selected.size(); ++i)
    selected[i] = row_bit_matches(selection, static_cast<int>(i)) ? 1 : 0;
  return row_list_text(text, selected, 1);
}

ConfigKalvornHiddenScreen::ConfigKalvornHiddenScreen(int32_t window_id) : BaseScreen(window_id) {
  for (int i = 0; i < kLines; ++i) {
    const auto line = static_cast<std::size_t>(i);
    // Lines start at 80, 120 and 160 and are 36 high, leaving 4 between them. Labels end at 231
    // and values start at 241.
    const Rect label{11, kFirstLineY + i * kLineHeight, 220, kLineHeight - 4};
    const Rect value{241, kFirstLineY + i * kLineHeight, 290, kLineHeight - 4};
    // No widget exists yet, so null is passed here and show_screen supplies the drawing area
    // later.
    labels_[line].set_geometry(nullptr, &label, kAlignRight, kFont, kMinFont, 0);
    labels_[line].set_appearance(0, 0, 0, kBackground, kWhite);
    const TextArg text(kLabelTexts[i]);
    labels_[line].set_text(nullptr, &text, nullptr);
    value_boxes_[line].set_geometry(nullptr, &value, kAlignLeft, kFont, kMinFont, 0);
    value_boxes_[line].set_appearance(0, 0, 0, kBackground, kWhite);
  }
}

void ConfigKalvornHiddenScreen::show_screen(GuiData, GtkWidget* widget) {
  attach(widget);
  for (int i = 0; i < kLines; ++i) {
    labels_[static_cast<std::size_t>(i)].set_widget(drawing_area());
    value_boxes_[static_cast<std::size_t>(i)].set_widget(drawing_area());
  }
  set_title(TextArg(screen_title(window_id())));
}

void ConfigKalvornHiddenScreen::update(GuiData data, int) {
  // Without data the lines keep the values they last had.
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  const auto& kalvorn = config.kalvorn();
  values_[0] = kalvorn_mode_name(kalvorn_response_mode_names, kalvorn.response_mode()).translated();
  values_[1] = kalvorn_mode_name(kalvorn_row_control_mode_names, kalvorn.row_control_mode()).translated();
  const int rows = std::clamp(static_cast<int>(config.planter().num_rows()), 0, kMaskRows);
  GString* text = g_string_new(nullptr);
  const int32_t listed = format_row_list(text, rows, logging_row_mask(config), 1, 0);
  // The text is copied into a std::string before g_string_free releases its buffer. An empty
  // selection reads "None" instead of leaving a blank line.
  values_[2] = listed > 0 ? std::string(text->str) : TextSpec{0, "None", nullptr}.translated();
  g_string_free(text, TRUE);
  for (int i = 0; i < kLines; ++i) {
    const TextArg value(values_[static_cast<std::size_t>(i)].c_str());
    value_boxes_[static_cast<std::size_t>(i)].set_text(drawing_area(), &value, nullptr);
  }
}

void ConfigKalvornHiddenScreen::draw(cairo_t* cr) {
  paint_placeholder_background(cr);
  draw_frame(cr);
  for (int i = 0; i < kLines; ++i) {
    labels_[static_cast<std::size_t>(i)].draw(cr);
    value_boxes_[static_cast<std::size_t>(i)].draw(cr);
  }
}

// Presses and releases do nothing, as the screen has nothing to operate.
void ConfigKalvornHiddenScreen::press(GtkWidget*, GdkEventButton*) {}
void ConfigKalvornHiddenScreen::release(GtkWidget*, GdkEventButton*) {}

}  // namespace Gui
