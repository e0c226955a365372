/*
 * Draws one product's row rates as bars on a zoomable scale, above a strip of four buttons for the
 * product's planter-wide figures. update reads the configuration and the live status, keeps the
 * units and control style for the later draw and touch handling, and fills the buttons.
 * draw_gauges computes the scale afresh, spreads the rows over one or two charts and records the
 * row rectangles for touches. Enter cycles the zoom level and updates at once. The product index
 * is fixed at construction, but the configured product list may be shorter, so configuration reads
 * check its size first.
 */
#include "gui/dashboard_base/level_two/level2_kdose_meridox_screen.h"

#include <glib.h>

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/hybrid_labels.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config_manager/display_settings.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "gui/dashboard_base/tiles/kdose_meridox_scale.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/setup_data/kdose_status_figures.h"
#include "gui/window/window_manager.h"
#include "packets/kdose_status_record.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using KDoseProductConfig = veltrin::config::PlanterConfig_Fertility_Product;

constexpr int kKDoseButtonStyle = 12;
constexpr int kKDoseValueLayout = 1;
constexpr Point kKDoseStripOrigin{kLevel2Content.x, kLevel2Content.y};
// Two charts of equal height with 6 pixels between them: the first ends at 57 + 160 = 217, the
// second starts at 223.
constexpr Rect kKDoseChart1{7, 57, 526, 160};
constexpr Rect kKDoseChart2{7, 223, 526, 160};
constexpr int kKDoseOneChartRows = 8;
// Word 0: the planter configuration, the display settings and the display
// units; word 3: the kDose flow block.
constexpr uint32_t kKDoseChangeMask0 = 0x1C00;
constexpr uint32_t kKDoseChangeMask3 = 0x2;
// Off-scale values keep one decimal up to this value and slot count.
constexpr double kKDoseDecimalsUpTo = 99.9;
constexpr int kKDoseDecimalSlots = 16;
// Factors for the value boxes only: 10 gal/acre is 93.5396 and reads 94 liters/hectare. The bars
// are converted separately in draw_kdose_meridox_rows.
constexpr float kPsiToKpa = 6.89476f;
constexpr float kGalPerAcreToLitresPerHectare = 9.35396f;

TextBoxFormat kdose_format(const char* format, const char* units, const char* metric_units, float factor) {
  return {TextArg(format), TextArg(), 0.0f, factor, TextArg(units), TextArg(metric_units), TextArg("--")};
}

SettingButtonDescriptor kdose_button(int index, const char* label, const TextBoxFormat& format) {
  return {index,
          kKDoseButtonStyle,
          {index * 135, 326, 135, 90},
          TextArg(label),
          TextArg(),
          kKDoseValueLayout,
          format,
          -1,
          -1,
          0,
          nullptr,
          0};
}

// update fills the buttons by their fixed index and apply_choice tests for index 1, so the order
// here must not change on its own.
const SettingButtonDescriptor kKDoseButtons[Level2KDoseMeridoxScreen::kButtons] = {
    kdose_button(0, "Planter Avg\nFlow Stability", kdose_format("%d%%", "", "", 1.0f)),
    kdose_button(1, "Product\nSetup", kdose_format("", "", "", 1.0f)),
    kdose_button(2, "Actual\nFlow",
                 kdose_format("%.0f", " gal/acre", " liters/hectare", kGalPerAcreToLitresPerHectare)),
    kdose_button(3, "Actual\nPressure", kdose_format("%.0f", " psi", " kPa", kPsiToKpa)),
};

// The styles with flow stability and pump pressure on the strip; for any other style update hides
// these two buttons.
bool flow_style(int style) {
  return style == KDoseProductConfig::CONTROL_STYLE_KDOSE_HD || style == KDoseProductConfig::CONTROL_STYLE_KDOSE;
}

// The bar colour by the row's state.
RgbColor kdose_bar_colour(uint8_t state) {
  // State 0 does not reach this point, as its row is skipped before. The red result also selects
  // the colours of the marker for a value above the scale.
  if (state == 6 || state == 7) return kChartRed;
  if (state == 4) return kChartYellow;
  return kChartGreen;
}

// The chart of a rect: the first chart's numbers above it, the second's
// below.
RowChart kdose_chart(const Rect& area, const Level2PanelRows& rows) {
  // Of the area's height, 45 pixels go to the row numbers and margins. For the first chart, 160
  // high at y 57, the bars get 115 pixels from y 92, and the number band is 6 * 160 / 41 = 23 high
  // from y 62, centred at 73. The second chart, at y 223, has its bars from 228 and its band from
  // 343.
  const int height = area.h - 45;
  const bool first = rows.first_row <= 1;
  const int top = area.y + (first ? 35 : 5);
  const int band = 6 * area.h / 41;
  const int band_y = first ? area.y + 5 : area.y + 5 + height;
  // The scale labels end where the chart begins: with a width of 526 at x 7 they take 40 pixels
  // from x 21, and the chart starts at x 61 and is 460 wide.
  return {{area.x + 14, top, area.w / 13, height},
          {area.x + 54, top, area.w * 7 / 8, height},
          rows,
          false,
          band_y + band / 2};
}

// A value beyond the scale gets a triangle at the chart's edge and its
// value in a box of box_height next to it; values within it nothing.
void mark_off_scale_value(cairo_t* cr, const RowChart& c, int i, int box_height, double value,
                          const KDoseMeridoxChartScale& scale, bool red) {
  // Values exactly on either limit count as within the scale and get no marker.
  const bool below = value < scale.bottom;
  if (!below && !(value > scale.top)) return;
  // The bar is taken at full chart height since only its place and width matter here; half its
  // width is the room left for the triangle.
  const Rect bar = row_chart_bar(c, i, c.chart.h);
  const Rect slot = row_chart_slot(c, i);
  const int half = bar.w / 2;
  // In a chart of 8 slots, 42.37 reads 42.4 and 120.4 reads 120; with more than 16 slots both are
  // whole numbers, as the box is only as wide as its slot.
  const bool whole = value > kKDoseDecimalsUpTo || c.rows.slots > kKDoseDecimalSlots;
  const std::string text = format_with_number(TextSpec{0, whole ? "%.0lf" : "%.1lf", nullptr}, value);
  if (below) {
    draw_off_scale_marker(cr, bar, c.chart, false, kChartWhite);
    // Stacked upwards from the chart's bottom edge: the triangle's room, a gap of 2, then the box.
    // Above the scale the same order runs downwards from the top edge.
    draw_off_scale_value(cr, {slot.x, c.chart.y + c.chart.h - half - box_height - 2, slot.w, box_height}, text,
                         kChartDarkRed, kChartWhite);
    return;
  }
  draw_off_scale_marker(cr, bar, c.chart, true, red ? kChartWhite : kChartMarkerGrey);
  draw_off_scale_value(cr, {slot.x, c.chart.y + half + 2, slot.w, box_height}, text, red ? kChartRed : kChartWhite,
                       red ? kChartWhite : kChartMarkerGrey);
}

// Rows first..first+count-1 of the product in `slots` slots of the chart.
void draw_kdose_meridox_rows(cairo_t* cr, const Rect& area, const KDoseProductStatus& block,
                             const KDoseProductConfig* config, const KDoseMeridoxChartScale& scale, bool metric,
                             const Level2PanelRows& rows, Level2RowRects* rects) {
  // An unused second chart comes with no rows and leaves nothing on the screen, not even a frame.
  if (rows.count <= 0) return;
  const RowChart c = kdose_chart(area, rows);
  // A scale without extent would make the limits and labels meaningless, so both the markers and
  // the labels are left out.
  const bool has_range = scale.top > scale.bottom;
  cairo_save(cr);
  draw_row_pair_separators(cr, c.chart, rows.slots);
  for (const int offset : {c.chart.h / 4, c.chart.h / 2, 3 * c.chart.h / 4}) draw_reference_line(cr, c.chart, offset);
  for (int i = 0; i < rows.count; ++i) {
    // first_row counts from 1 and the status arrays from 0: in a second chart starting at row 8,
    // slot 0 is index 7. The check below ends the loop before an index beyond the status rows is
    // read.
    const int row = rows.first_row - 1 + i;
    if (row < 0 || row >= kKDoseStatusRows) break;
    const bool meridox = config != nullptr && config->control_style() == KDoseProductConfig::CONTROL_STYLE_MERIDOX;
    const uint8_t state = kdose_row_state(block, row, meridox);
    // A row missing from the configured list counts as disabled. A skipped row keeps its empty
    // slot, and as no rectangle is remembered for it, a touch there opens no details.
    const bool enabled = config != nullptr && row < config->row_enabled_size() && config->row_enabled(row);
    if (!enabled || state == 0) continue;
    const double rate = kdose_row_rate(block, row, meridox);
    // The rate is in gallons per acre and must be converted before it meets the scale, which was
    // computed for the displayed units.
    const double value = metric ? rate * kLitresPerHectarePerGallonPerAcre : rate;
    const int height = scale_position(value, scale.bottom, scale.top, c.chart.h, c.chart.h);
    const RgbColor colour = kdose_bar_colour(state);
    fill_chart_rect(cr, row_chart_bar(c, i, height), colour);
    if (has_range) mark_off_scale_value(cr, c, i, area.h / 10, value, scale, colour == kChartRed);
    remember_row_rect(rects, c, i);
  }
  if (has_range) {
    // The labels belong to the quarter lines, from the top down. With bottom 10 and centre 20,
    // half is 5 and they read 25.0, 20.0 and 15.0; in a chart 115 high they sit 28, 57 and 86
    // pixels below its top.
    const double half = (scale.centre - scale.bottom) / 2;
    const double labels[] = {scale.centre + half, scale.centre, scale.bottom + half};
    for (int k = 0; k < 3; ++k) {
      const std::string text = format_with_number(TextSpec{0, "%.1lf", nullptr}, labels[k]);
      draw_centred_text(cr, c.label.x + c.label.w / 2, c.chart.y + c.chart.h * (k + 1) / 4, c.label.w,
                        TextArg(text.c_str()), 12, kChartFrameGrey);
    }
  }
  // Drawn after the bars so that the frames are not painted over.
  draw_chart_frames(cr, c);
  draw_row_numbers_or_title(cr, c, TextArg());
  cairo_restore(cr);
}

// A product beyond the configured list is switched off in a change set of
// its own; the edit grows the list for products 0 and 1. A refusal is shown.
void switch_off_product(int product) {
  reported_edit([product](const auto& handle) {
    return veltrin::config::set_fertility_product_enabled(handle, static_cast<unsigned>(product), false);
  });
}

}  // namespace

// The index reaches into the status block's products without a further check, so it is forced into
// range here: a product of -1 becomes 0.
Level2KDoseMeridoxScreen::Level2KDoseMeridoxScreen(int32_t window_id, int product)
    : Level2BaseScreen(window_id), product_(std::clamp(product, 0, kKDoseStatusProducts - 1)) {}

void Level2KDoseMeridoxScreen::show_screen(GuiData data, GtkWidget* widget) {
  // A product the configuration does not hold yet is entered before the screen is shown. Should
  // that be refused, the screen still opens, and update treats the style as disabled.
  if (data && product_ >= data->config().config.config().fertility().product_size()) switch_off_product(product_);
  Level2BaseScreen::show_screen(data, widget);
  set_setting_buttons(kKDoseButtons, buttons_.data(), kButtons);
  for (int i = 0; i < kButtons; ++i)
    buttons_[static_cast<std::size_t>(i)].set_rect(kKDoseButtons[i].rect, &kKDoseStripOrigin);
  set_product_title(data);
  // Comes on top of the base class's once-a-second subscription, so that changes of the
  // configuration, the units or the flow block reach the screen as well.
  if (data) data->register_subscriber(this, window_id(), kKDoseChangeMask0, 0, 0, kKDoseChangeMask3);
}

// Builds the product's name, " Details (" and its type in one string. An unnamed product is
// numbered from 1, so product index 1 starts with "Product 2 Details (".
void Level2KDoseMeridoxScreen::set_product_title(GuiData data) {
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  GString* title = g_string_new(nullptr);
  veltrin::config::fertility_product_name(title, config, product_, false);
  if (title->len == 0) {
    const std::string fallback = format_with_number(TextSpec{0, "Product %d", nullptr}, product_ + 1);
    g_string_assign(title, fallback.c_str());
  }
  g_string_append(title, TextSpec{0, " Details (", nullptr}.translated());
  veltrin::config::fertility_product_type_name(title, config, product_, true);
  g_string_append_c(title, ')');
  set_title(TextArg(title->str));
  g_string_free(title, TRUE);
}

// Without data nothing happens at all: the base update is skipped too, so neither the page cycle
// nor a redraw advances.
void Level2KDoseMeridoxScreen::update(GuiData data, int first) {
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  const KDoseProductStatus& block = data->live().kdose_flow.products[static_cast<std::size_t>(product_)];
  const int display_units = data->display_config().display_units;
  metric_ = display_units == 1;
  // Kept for apply_choice, which picks the setup window by it.
  control_style_ = product_ < config.fertility().product_size() ? config.fertility().product(product_).control_style()
                                                                : KDoseProductConfig::CONTROL_STYLE_DISABLED;
  GtkWidget* widget = drawing_area();
  const bool flow = flow_style(control_style_);
  // A zoom whose scale reaches below 0 falls back to 1 for the next draw.
  const KDoseMeridoxChartScale scale = kdose_meridox_chart_scale(data->live().kdose_flow, product_, metric_, config,
                                                                 data->display_config().kdose_meridox_chart_zoom_level);
  if (scale.bottom < 0) ThreadComm::restore_kdose_meridox_chart_zoom();

  SettingButton& stability = buttons_[0];
  stability.set_style(widget, flow ? kKDoseButtonStyle : kHiddenButtonStyle, 0);
  // A negative average means there is none to show, and the box gets a text in place of the
  // number.
  const int average = kdose_average_flow_stability(block);
  if (average >= 0) {
    stability.value_box().set_int_value(widget, display_units, 1, average);
  } else {
    const TextArg none("--%");
    stability.value_box().set_text(widget, &none, nullptr);
  }

  GString* name = g_string_new(nullptr);
  veltrin::config::fertility_product_name(name, config, product_, false);
  // The same fallback as in the title, so an unnamed product reads alike in both places.
  const std::string name_text =
      name->len > 0 ? std::string(name->str) : format_with_number(TextSpec{0, "Product %d", nullptr}, product_ + 1);
  g_string_free(name, TRUE);
  const TextArg product_text(name_text.c_str());
  buttons_[1].value_box().set_text(widget, &product_text, nullptr);

  const bool meridox = control_style_ == KDoseProductConfig::CONTROL_STYLE_MERIDOX;
  // A negative applied rate is shown as 0.
  buttons_[2].value_box().set_float_value(widget, display_units, 1, std::max(kdose_applied_rate(block, meridox), 0.0f));
  buttons_[3].set_style(widget, flow ? kKDoseButtonStyle : kHiddenButtonStyle, 0);
  buttons_[3].value_box().set_float_value(widget, display_units, 1, block.pump_pressure);

  // Renewed at each update, since the product's name or type may be edited while the screen is
  // open.
  set_product_title(data);
  Level2BaseScreen::update(data, first);
}

// Replaces the base label entirely, so the arrows' buttons are updated here first.
void Level2KDoseMeridoxScreen::update_enter_label() {
  update_nav_buttons();
  set_enter_button(1, 0, TextSpec{0, "Change\nZoom\nLevel", nullptr});
}

int Level2KDoseMeridoxScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                           int button_index, EditResult* result) {
  // Only the product button leads anywhere: to the Meridox setup for that style and to the kDose
  // HD setup for every other, a disabled product included. Touches on the other buttons end here,
  // and those outside the strip go to the row bars.
  if (button_index == 1) {
    const bool meridox = control_style_ == KDoseProductConfig::CONTROL_STYLE_MERIDOX;
    show_window(meridox ? kMeridoxProductSetupWindow : kKDoseHdProductSetupWindow, product_, 0, 1, -1);
    return item;
  }
  if (button_index >= 0) return item;
  return Level2BaseScreen::apply_choice(event, item, row, row_text, button_index, result);
}

// Updating right after the change checks the new scale and queues the redraw without waiting for
// the next second.
void Level2KDoseMeridoxScreen::leave() {
  ThreadComm::cycle_kdose_meridox_chart_zoom();
  update(model(), 1);
}

void Level2KDoseMeridoxScreen::draw_gauges(cairo_t* cr) {
  const GuiData data = model();
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  const KDoseProductStatus& block = data->live().kdose_flow.products[static_cast<std::size_t>(product_)];
  // Without a configured product the charts still get their frames and labels, but no row counts
  // as enabled and no bar is drawn.
  const KDoseProductConfig* product =
      product_ < config.fertility().product_size() ? &config.fertility().product(product_) : nullptr;
  const KDoseMeridoxChartScale scale = kdose_meridox_chart_scale(data->live().kdose_flow, product_, metric_, config,
                                                                 data->display_config().kdose_meridox_chart_zoom_level);
  const int rows = kdose_row_count(block);
  // Up to 8 rows share one chart that always has 8 slots, so 6 rows leave two slots empty.
  Level2PanelRows first{1, rows, kKDoseOneChartRows};
  Level2PanelRows second{};
  if (rows > kKDoseOneChartRows) {
    // An odd row goes to the first chart: 13 rows give half = 7, so rows 1 to 7 are above and 8 to
    // 13 below, each chart with as many slots as rows.
    const int half = (rows + 1) / 2;
    first = {1, half, half};
    second = {half + 1, rows - half, rows - half};
  }
  draw_kdose_meridox_rows(cr, kKDoseChart1, block, product, scale, metric_, first, &mutable_row_rects());
  draw_kdose_meridox_rows(cr, kKDoseChart2, block, product, scale, metric_, second, &mutable_row_rects());
}

}  // namespace Gui
