/*
 * Keeps a small copy of one product's tank state and paints it as a gauge. update() moves names,
 * tank volume and remaining gallons from the shared data into the buttons and members; fraction()
 * turns level and volume into a share of the tank, on which bar height and colour are built. A
 * press does not change the stored level itself: it posts a level or opens a window, and the gauge
 * moves once a later update() reads a new reported level.
 */
#include "gui/sections/rates/kdose_control_tank_section.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/kdose_section_support.h"
#include "gui/sections/core/section_commands.h"
#include "gui/sections/rates/kdose_hd_control_set_points_section.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using Tank = KDoseControlTankSection;

constexpr int kTankMixWindow = 182;
constexpr int kTankHDControlWindow = 194;
constexpr int kTankMeridoxControlWindow = 195;
constexpr int kTankHDLevelItem = 2;
constexpr int kTankMeridoxLevelItem = 1;
constexpr float kTankLitresPerGallon = 3.785412f;
// Height in pixels of a full bar. The gauge is 215 high, so a full bar leaves 3 pixels of black
// above it and 2 below.
constexpr int kTankBarSpan = 210;


// The position in this table must match the id and the button constants of the class, because
// buttons() is indexed with them.
const std::array<SettingButtonDescriptor, 4> kTankButtons = {{
    section_button(0, kDeepSectionButton, {10, 10, 180, 85}, {}, 1, kSectionNoValue),
    section_button(1, kDeepSectionButton, {130, 105, 60, 70}, TextArg("^"), 0, kSectionNoValue),
    section_button(2, kDeepSectionButton, {110, 180, 80, 65}, section_text("Level"), 5,
        TextBoxFormat{"%.1f", {}, 0.0f, kTankLitresPerGallon, section_text(" gal"), section_text(" L"), {}}),
    section_button(3, kDeepSectionButton, {130, 250, 60, 70}, TextArg("v"), 0, kSectionNoValue),
}};

TextBoxDescriptor tank_box(int32_t id, const char* text, Rect rect) {
  return TextBoxDescriptor{id, section_text(text), rect, kAlignCentre, 16, 14, 3, 0, kBlack, kWhite, kSectionNoValue};
}

const std::array<TextBoxDescriptor, 2> kTankBoxes = {{
    tank_box(0, "Fill\nTank", {60, 105, 60, 70}),
    tank_box(1, "Empty\nTank", {60, 250, 60, 70}),
}};

// Dashes of a scale mark: x offsets in the gauge, first to last pixel.
constexpr std::array<std::array<int, 2>, 5> kTankDashes = {{{4, 8}, {10, 15}, {17, 21}, {23, 28}, {30, 35}}};

// Cairo reports a missing or broken image through the status of the surface it returns, not by a
// null pointer. The failed surface still has to be released; null then tells draw_arrow() to paint
// nothing.
cairo_surface_t* load_arrow(const char* path) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path);
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) return image;
  cairo_surface_destroy(image);
  return nullptr;
}

}  // namespace

KDoseControlTankSection::KDoseControlTankSection()
    : Section(kKDoseSetPointsWidth, kKDosePanelHeight), name_(g_string_new(nullptr)) {
  set_text_boxes(kTankBoxes);
  set_setting_buttons(kTankButtons);
}

KDoseControlTankSection::~KDoseControlTankSection() {
  if (up_arrow_ != nullptr) cairo_surface_destroy(up_arrow_);
  if (down_arrow_ != nullptr) cairo_surface_destroy(down_arrow_);
  g_string_free(name_, TRUE);
}

void KDoseControlTankSection::set_position(GtkWidget* widget, const Rect& rect) {
  Section::set_position(widget, {rect.x, rect.y, rect.w, kKDoseTallPanelHeight});
}

// The index is clamped before the comparison, so one past the end that lands on the current
// product causes no refresh. Without data the request is dropped, not kept for later.
void KDoseControlTankSection::set_product(int32_t index) {
  if (!data()) return;
  const int32_t product = clamp_kdose_product(index, data()->config().config.config());
  if (product == product_) return;
  product_ = product;
  update(data());
}

void KDoseControlTankSection::update(GuiData data) {
  if (!data) return;
  GtkWidget* widget = parent();
  const PlanterConfig& config = data->config().config.config();
  units_ = data->display_config().display_units;
  SettingButton& product_button = buttons()[kProductButton];
  product_label(name_, config, product_, false, true);
  const TextArg name(name_->str);
  product_button.label_box().set_text(widget, &name, nullptr);
  const auto& mixes = data->cff_selection().field().liquid_product();
  const TextArg mix(product_ < mixes.size() ? mixes.Get(product_).blend_name().c_str() : "");
  product_button.value_box().set_text(widget, &mix, nullptr);

  // A product that is not configured gets volume 0, which also brings the level and fraction() to
  // 0.
  const bool exists = product_ < config.fertility().product_size();
  meridox_ = exists && config.fertility().product(product_).control_style() ==
                           veltrin::config::PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX
                 ? 1
                 : 0;
  tank_volume_ = exists ? config.fertility().product(product_).tank_volume() : 0.0f;
  const auto& levels = data->live().kdose_tank_record.remaining_gallons;
  // Levels are read for products 0 and 1 only; a higher index must not reach the array.
  float reported = product_ < 2 ? static_cast<float>(levels[static_cast<std::size_t>(product_)]) : 0.0f;
  // A level that is not a number reads as an empty tank.
  if (!std::isfinite(reported)) reported = 0.0f;
  // Keeps the level within the tank: with a volume of 300, a report of 320 becomes 300 and one of
  // -5 becomes 0.
  const float level = std::min(std::max(reported, 0.0f), tank_volume_);
  if (level != level_) {
    level_ = level;
    if (widget != nullptr)
      gtk_widget_queue_draw_area(widget, rect().x + kGauge.x, rect().y + kGauge.y, kGauge.w, kGauge.h);
  }
  buttons()[kLevelButton].value_box().set_float_value(widget, units_, 1, level_);
}

void KDoseControlTankSection::button_pressed(int32_t index) {
  switch (index) {
    case kProductButton:
      show_window(kTankMixWindow, product_, -1, 1, -1);
      break;
    case kFillButton:
      if (tank_volume_ >= 0.0f) post_tank_level(product_, tank_volume_);
      break;
    case kLevelButton:
      if (meridox_ != 0) {
        show_window(kTankMeridoxControlWindow, product_, kTankMeridoxLevelItem, 1, -1);
      } else {
        show_window(kTankHDControlWindow, product_, kTankHDLevelItem, 1, -1);
      }
      break;
    case kEmptyButton:
      post_tank_level(product_, 0.0);
      break;
    default:
      break;
  }
}

// The negated comparison also catches a volume that is not a number, so the division sees only a
// finite volume above 0. A level of 75 in a tank of 300 gives 0.25.
double KDoseControlTankSection::fraction() const {
  if (!(tank_volume_ > 0.0f) || !std::isfinite(tank_volume_)) return 0.0;
  return std::clamp(static_cast<double>(level_) / tank_volume_, 0.0, 1.0);
}

// Rounds down, but to no less than one pixel, so an empty tank still shows a line: 0.25 gives 52
// of 210 pixels.
int32_t KDoseControlTankSection::bar_height() const {
  return std::max(1, static_cast<int32_t>(kTankBarSpan * fraction()));
}

// Both limits are percentages of the tank volume and the comparison is strict. With alarm at 10
// and alert at 25, 25 percent is still green, 20 is yellow, and 8 meets both tests and is red
// because the alarm is checked first.
RgbColor KDoseControlTankSection::bar_colour(double fraction) const {
  if (!data() || product_ > 1) return kSectionGreen;
  const auto& crop = veltrin::config::active_crop(data()->config().config.config());
  const double percent = 100.0 * fraction;
  bool alarm = false;
  bool alert = false;
  // Without an entry for the product both tests are off.
  if (product_ < crop.product_size()) {
    const auto& levels = crop.product(product_);
    alarm = levels.enable_tank_alarm() && percent < levels.tank_alarm();
    alert = levels.enable_tank_alert() && percent < levels.tank_alert();
  }
  if (alarm) return kSectionRed;
  if (alert) return kSectionYellow;
  return kSectionGreen;
}

void KDoseControlTankSection::draw_arrow(cairo_t* cr, cairo_surface_t* image, const SettingButton& button) const {
  if (image == nullptr || button.style() == kHiddenButtonStyle) return;
  const Rect& r = button.rect();
  const int x = r.x + (r.w - cairo_image_surface_get_width(image)) / 2;
  const int y = r.y + (r.h - cairo_image_surface_get_height(image)) / 2;
  cairo_set_source_surface(cr, image, x, y);
  cairo_paint(cr);
}

void KDoseControlTankSection::draw_gauge(cairo_t* cr) const {
  const int x = rect().x + kGauge.x;
  const int y = rect().y + kGauge.y;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, x, y, kGauge.w, kGauge.h);
  cairo_fill(cr);
  const double f = fraction();
  const int bar = bar_height();
  const int bottom = y + kGauge.h - 2;
  const RgbColor colour = bar_colour(f);
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  cairo_rectangle(cr, x + 2, bottom - bar, 35, bar);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  for (int k = 1; k <= 9; ++k) {
    const int mark_y = y + 213 - (k * kTankBarSpan / 10);
    // A mark covered by the bar is drawn black, one above it white on the black ground. Marks are
    // 21 pixels apart, so a bar of 52 covers marks 1 and 2 but not mark 3 at 63.
    const bool on_bar = mark_y >= bottom - bar;
    cairo_set_source_rgb(cr, on_bar ? 0 : 1, on_bar ? 0 : 1, on_bar ? 0 : 1);
    for (std::size_t d = 0; d < kTankDashes.size(); ++d) {
      // The half mark keeps all five dashes; the others drop the outer two.
      if (k != 5 && (d == 0 || d == kTankDashes.size() - 1)) continue;
      // The half pixel puts a line of width 1 on one pixel row instead of blurring it over two,
      // and the + 1 includes the dash's last pixel.
      cairo_move_to(cr, x + kTankDashes[d][0], mark_y + 0.5);
      cairo_line_to(cr, x + kTankDashes[d][1] + 1, mark_y + 0.5);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void KDoseControlTankSection::draw(cairo_t* cr) {
  Section::draw(cr);
  // The flag is set before loading, so a missing image is tried once and not again at each draw.
  if (!arrows_loaded_) {
    arrows_loaded_ = true;
    up_arrow_ = load_arrow("./images/UpArrow.png");
    down_arrow_ = load_arrow("./images/DownArrow.png");
  }
  draw_arrow(cr, up_arrow_, buttons()[kFillButton]);
  draw_arrow(cr, down_arrow_, buttons()[kEmptyButton]);
  draw_gauge(cr);
}

}  // namespace Gui
