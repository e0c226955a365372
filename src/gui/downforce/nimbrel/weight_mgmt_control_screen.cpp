/*
 * Paints a live weight and force diagram and turns button presses into edits of the weight
 * management configuration. update() copies the enabled flag, the mode, the display units and the
 * three cylinder forces into members and fills the text boxes; draw() then paints from those
 * members without reading the data again. Presses arrive in apply_choice(), which starts from the
 * current configuration and submits validated edits, so the colours follow once a later update()
 * sees the new values. Weights are edited in pounds throughout, and the metric setting changes
 * just the display and the step size.
 */
#include "gui/downforce/nimbrel/weight_mgmt_control_screen.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config/limits/limit_tables.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/screen_base/gui_image.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;

constexpr int32_t kLabelOnlyStyle = 12;
constexpr int32_t kStepButtonStyle = 11;
constexpr int32_t kWeightMgmtAutoSetupWindow = 133;
constexpr int32_t kWeightMgmtManualSetupWindow = 134;
constexpr int32_t kMaxWeightOffPlanterItem = 17;
constexpr int32_t kReturnAfterEdit = 1;
constexpr uint32_t kWeightMgmtMask0 = 0x1400;
constexpr uint32_t kWeightMgmtMask1 = 0x40;
constexpr int32_t kWeightMgmtContentStyle = 10;
// Taken in pounds as it stands, while the metric step below is first divided by the display factor
// in weight_mgmt_step().
constexpr float kWeightMgmtStepLbs = 50.0f;
constexpr float kWeightMgmtStepKg = 50.0f;
constexpr float kWeightMgmtStepRounding = 0.001f;
// The areas are stacked: the diagram ends at 51 + 194 = 245, where the black area starts, and the
// middle outline ends at 309 + 170 = 479, the black area's lower edge. Moving one means moving the
// others.
constexpr Rect kWeightMgmtDiagramArea{1, 51, 538, 194};
constexpr Rect kWeightMgmtBlackArea{1, 245, 538, 234};
constexpr Rect kWeightMgmtOutlines[] = {{1, 245, 538, 64}, {161, 309, 160, 170}};
// Green marks enabled and the chosen mode, yellow marks disabled, and grey the mode that is not
// chosen.
constexpr RgbColor kWeightMgmtOn{0, 1, 0};
constexpr RgbColor kWeightMgmtOff{1, 1, 0};
constexpr RgbColor kWeightMgmtUnchosen{0.5, 0.5, 0.5};
constexpr RgbColor kWeightMgmtForceText{1, 1, 0};

// A button that shows its label alone; a press opens `window` (-1 none)
// with its item (param2) and param1.
SettingButtonDescriptor weight_mgmt_button(int32_t index, int32_t style, Rect rect, TextArg label,
                                           int32_t window = -1, int32_t item = -1, int32_t param = -1) {
  // The value text is left empty and the format has no units, so the button carries no reading of
  // its own. With the default arguments, window, item and param all stay at -1.
  return {index, style, rect, label, TextArg(), 0, TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}},
          window, item, param, nullptr, 0};
}

// Multiplies pounds into kilograms. Taking it from the field's limit table keeps the box formats,
// the maximum weight label and the metric step on one conversion.
float weight_factor() { return static_cast<float>(cfg::PlanterConfig_CTWeightManagement_max_force_off_planter_limits().factor); }

TextBoxDescriptor weight_label(int32_t id, const char* text, Rect rect) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, 16, 14, 3, 0, kBoxGrey, kWhite, {}};
}

// The format carries both unit names and the factor, so update() passes the unconverted number
// with a metric flag and does no arithmetic itself.
TextBoxDescriptor weight_value(int32_t id, Rect rect, RgbColor fg = kWhite) {
  const TextBoxFormat format{TextArg("%.0f "), TextArg(), 0.0f, weight_factor(), TextArg(TextSpec{0, "lb", nullptr}),
                             TextArg(TextSpec{0, "kg", nullptr}), TextArg("--")};
  return {id, TextArg("--"), rect, kAlignCentre, 16, 14, 3, 0, kBoxGrey, fg, format};
}

// Each id equals its position, and kWeightSources addresses the boxes by that position; inserting
// an entry in the middle would send readings to the wrong boxes.
std::array<TextBoxDescriptor, kWeightMgmtControlBoxes> weight_mgmt_boxes() {
  return {{
      weight_label(0, "L Wing", {76, 196, 90, 20}),
      weight_label(1, "L Center", {166, 196, 90, 20}),
      weight_label(2, "R Center", {256, 196, 90, 20}),
      weight_label(3, "R Wing", {346, 196, 90, 20}),
      weight_label(4, "To Tractor", {436, 196, 102, 20}),
      weight_label(5, "Target", {2, 216, 74, 20}),
      weight_value(6, {76, 216, 90, 20}),
      weight_value(7, {166, 216, 90, 20}),
      weight_value(8, {256, 216, 90, 20}),
      weight_value(9, {346, 216, 90, 20}),
      weight_label(10, "Actual", {2, 236, 74, 20}),
      weight_value(11, {76, 236, 90, 20}),
      weight_value(12, {166, 236, 90, 20}),
      weight_value(13, {256, 236, 90, 20}),
      weight_value(14, {346, 236, 90, 20}),
      weight_value(15, {436, 236, 102, 20}),
      weight_value(16, {12, 129, 60, 16}),
      weight_value(17, {184, 169, 60, 16}),
      weight_value(18, {294, 169, 60, 16}),
      weight_value(19, {468, 129, 60, 16}),
      weight_value(20, {237, 61, 60, 16}, kWeightMgmtForceText),
      weight_value(21, {130, 132, 60, 16}, kWeightMgmtForceText),
      weight_value(22, {339, 132, 60, 16}, kWeightMgmtForceText),
      weight_label(23, "Weight\nManagement", {2, 260, 156, 64}),
      weight_label(24, "Mode", {162, 260, 156, 48}),
      weight_label(25, "Max Weight Off Planter", {322, 260, 214, 32}),
  }};
}

// The block index each value box shows: 1..8 the wheel weights (actual,
// target), 9..11 the cylinder forces.
struct WeightSource {
  // Position in boxes_, the same as the id in weight_mgmt_boxes().
  int box;
  // One-based index understood by block_value(), not a direct array offset.
  int index;
};
// The block's order differs from the screen's: left wing 1 and 2, right wing 3 and 4, left centre
// 5 and 6, right centre 7 and 8, with actual odd and target even. Some readings appear twice, for
// example index 1 in the Actual row (box 11) and on the diagram (box 16).
constexpr WeightSource kWeightSources[] = {{6, 2},   {7, 6},   {8, 8},   {9, 4},   {11, 1},  {12, 5},
                                           {13, 7},  {14, 3},  {15, 11}, {16, 1},  {17, 5},  {18, 7},
                                           {19, 3},  {20, 11}, {21, 9},  {22, 10}};

// Maps one index range onto two arrays: 8 reads wheel_weights[7] and 9 reads applied_force[0]. An
// index outside 1 to 11 gives 0 instead of reading past either array.
float block_value(const GuiCpmWheelWeightBlock& block, int index) {
  if (index >= 1 && index <= 8) return block.wheel_weights[static_cast<std::size_t>(index - 1)];
  if (index >= 9 && index <= 11) return static_cast<float>(block.applied_force[static_cast<std::size_t>(index - 9)]);
  return 0.0f;
}

void fill_rect(cairo_t* cr, const Rect& r, RgbColor colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_fill(cr);
}

}  // namespace

// The order must match the button constants of the class, since update(), draw() and
// apply_choice() pick buttons by them. Button 4 is the one entry that names a window; the others
// are handled in apply_choice().
const std::array<SettingButtonDescriptor, kWeightMgmtControlButtons> weight_mgmt_control_buttons = {{
    weight_mgmt_button(0, kLabelOnlyStyle, {10, 329, 140, 94}, TextSpec{0, "Enabled", nullptr}),
    weight_mgmt_button(1, kLabelOnlyStyle, {170, 313, 140, 52}, TextSpec{0, "Automatic", nullptr}),
    weight_mgmt_button(2, kLabelOnlyStyle, {170, 370, 140, 52}, TextSpec{0, "Manual", nullptr}),
    weight_mgmt_button(3, kStepButtonStyle, {330, 294, 198, 48}, TextSpec{0, "Increase", nullptr}),
    weight_mgmt_button(4, kLabelOnlyStyle, {322, 343, 214, 32}, TextArg("--"), kWeightMgmtAutoSetupWindow,
                       kMaxWeightOffPlanterItem, kReturnAfterEdit),
    weight_mgmt_button(5, kStepButtonStyle, {330, 377, 198, 48}, TextSpec{0, "Decrease", nullptr}),
}};

float weight_mgmt_step(float value, bool metric, int direction) {
  // The value is in pounds, so a 50 kg step is turned into pounds first; with a factor of 0.4536
  // it is about 110.2 lb.
  const float step = metric ? static_cast<float>(kWeightMgmtStepKg / weight_factor()) : kWeightMgmtStepLbs;
  const float moved = direction >= 0 ? value + step : value - step;
  // Lands on a whole multiple of the step, cut toward zero: 120 lb up gives 170 / 50 = 3.4, so
  // 150, and 120 lb down gives 70 / 50 = 1.4, so 50. The small addition rescues quotients that
  // float division leaves just short, such as 2.9999, which would otherwise lose a whole step.
  const float stepped = std::trunc(moved / step + kWeightMgmtStepRounding) * step;
  const cfg::ValueLimits<float> limits = cfg::PlanterConfig_CTWeightManagement_max_force_off_planter_limits();
  // Without a range there is no upper bound to apply, and zero serves as the lower one.
  if (limits.ranges.empty() || !std::isfinite(stepped)) return std::max(stepped, 0.0f);
  // The first range alone bounds the result.
  return std::clamp(stepped, limits.ranges.front().first, limits.ranges.front().second);
}

// The two images of each arrow pair share one position, because draw() shows one of them according
// to the sign of the force.
WeightMgmtControlScreen::WeightMgmtControlScreen(int32_t window_id)
    : ConfigScreen(window_id),
      diagram_(std::make_unique<GuiImage>("./images/WMDiagram.png", 1, 51, -1, -1)),
      hitch_up_(std::make_unique<GuiImage>("./images/WMUpArrow.png", 251, 77, -1, -1)),
      hitch_down_(std::make_unique<GuiImage>("./images/WMDownArrow.png", 251, 77, -1, -1)),
      left_wing_left_(std::make_unique<GuiImage>("./images/WMLeftArrow.png", 139, 161, -1, -1)),
      left_wing_right_(std::make_unique<GuiImage>("./images/WMRightArrow.png", 139, 161, -1, -1)),
      right_wing_left_(std::make_unique<GuiImage>("./images/WMLeftArrow.png", 349, 161, -1, -1)),
      right_wing_right_(std::make_unique<GuiImage>("./images/WMRightArrow.png", 349, 161, -1, -1)) {
  set_setting_buttons(weight_mgmt_control_buttons.data(), buttons_.data(), kWeightMgmtControlButtons);
  // Black lettering, because draw() fills these three buttons with green, yellow or grey.
  for (const int b : {kEnabledButton, kAutomaticButton, kManualButton}) button(b).label_box().set_colors(kBoxGrey, kBlack);
  std::array<TextBoxDescriptor, kWeightMgmtControlBoxes> boxes = weight_mgmt_boxes();
  set_text_boxes(boxes.data(), boxes_.data(), kWeightMgmtControlBoxes);
}

// Undoes the registration made in show_screen(), so that no subscriber entry outlives the screen.
WeightMgmtControlScreen::~WeightMgmtControlScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void WeightMgmtControlScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Weight Management Control", nullptr});
  if (data) data->register_subscriber(this, window_id(), kWeightMgmtMask0, kWeightMgmtMask1, 0, 0);
}

// Also copes with null data: the default configuration, zero weights and non-metric units are
// shown.
void WeightMgmtControlScreen::update(GuiData data, int first) {
  GtkWidget* widget = drawing_area();
  const cfg::PlanterConfig& config = data ? data->config().config.config() : cfg::PlanterConfig::default_instance();
  const auto& wm = config.weight_management();
  // Kept as a member because apply_choice() sizes its step by it, so a press steps in the units
  // last displayed.
  units_ = data ? data->display_config().display_units : 0;
  const bool metric = units_ == 1;
  const int enabled = wm.control_enabled() ? 1 : 0;
  const int automatic = wm.auto_mode_enabled() ? 1 : 0;
  button(kEnabledButton)
      .label_box()
      .set_text(widget, TextArg(TextSpec{0, enabled == 1 ? "Enabled" : "Disabled", nullptr}));
  // The fill colour is painted by draw(), not by the label box, so a changed flag needs its own
  // repaint. The stored value starts at -1, which makes the first call count as a change.
  if (enabled != last_control_enabled_ && widget != nullptr) {
    const Rect& r = button(kEnabledButton).rect();
    gtk_widget_queue_draw_area(widget, r.x, r.y, r.w, r.h);
  }
  // Both mode buttons are repainted, since a switch swaps their colours.
  if (automatic != last_auto_mode_ && widget != nullptr) {
    for (const int b : {kAutomaticButton, kManualButton}) {
      const Rect& r = button(b).rect();
      gtk_widget_queue_draw_area(widget, r.x, r.y, r.w, r.h);
    }
  }
  // Stored after the comparisons above, which need the old values; draw() takes its colours from
  // these two.
  last_control_enabled_ = enabled;
  last_auto_mode_ = automatic;
  // Static, so the reference below can bind to it without a copy.
  static const GuiCpmWheelWeightBlock kNoWeights{};
  const GuiCpmWheelWeightBlock& block = data ? data->live().weight_management : kNoWeights;
  for (const WeightSource& source : kWeightSources) {
    box(source.box).set_float_value(widget, metric ? 1 : 0, 1, block_value(block, source.index));
  }
  // A change in any force repaints the whole diagram, because the arrows are drawn over it and one
  // may have to flip.
  const std::array<float, 3> forces{block_value(block, 9), block_value(block, 10), block_value(block, 11)};
  if (forces != forces_ && widget != nullptr) {
    gtk_widget_queue_draw_area(widget, kWeightMgmtDiagramArea.x, kWeightMgmtDiagramArea.y, kWeightMgmtDiagramArea.w,
                               kWeightMgmtDiagramArea.h);
  }
  forces_ = forces;
  char text[64];
  // The stored pounds are converted for display alone; the configuration value is not touched.
  std::snprintf(text, sizeof text, "%.0f %s",
                static_cast<double>(metric ? wm.max_force_off_planter() * weight_factor() : wm.max_force_off_planter()),
                TextSpec{0, metric ? "kg" : "lb", nullptr}.translated());
  button(kMaxWeightButton).label_box().set_text(widget, TextArg(text));
  if (first == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

// Paints from back to front: panel, black area, diagram, arrows, outlines and button fills, then
// the button labels and text boxes, which a later fill would cover.
void WeightMgmtControlScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kWeightMgmtContentStyle, 0);
  cairo_save(cr);
  fill_rect(cr, kWeightMgmtBlackArea, kBlack);
  // The diagram goes first so the arrows lie on top. A force of zero or more shows the hitch arrow
  // up and both wing arrows pointing outward, a negative one the opposite image.
  diagram_->draw(cr);
  (forces_[2] >= 0.0f ? hitch_up_ : hitch_down_)->draw(cr);
  (forces_[0] >= 0.0f ? left_wing_left_ : left_wing_right_)->draw(cr);
  (forces_[1] >= 0.0f ? right_wing_right_ : right_wing_left_)->draw(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1.0);
  for (const Rect& r : kWeightMgmtOutlines) {
    // The half-pixel offset centres the one-pixel line on whole pixels: for x = 1 and width 538 it
    // runs from 1.5 to 538.5, staying inside the rectangle.
    cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
    cairo_stroke(cr);
  }
  const bool enabled = last_control_enabled_ == 1;
  const bool automatic = last_auto_mode_ == 1;
  // Before the first update() the stored flags are -1, which paints as disabled and manual.
  fill_rect(cr, button(kEnabledButton).rect(), enabled ? kWeightMgmtOn : kWeightMgmtOff);
  fill_rect(cr, button(kAutomaticButton).rect(), automatic ? kWeightMgmtOn : kWeightMgmtUnchosen);
  fill_rect(cr, button(kManualButton).rect(), automatic ? kWeightMgmtUnchosen : kWeightMgmtOn);
  // Puts the colour and line width back before the shared drawing helpers run.
  cairo_restore(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

void WeightMgmtControlScreen::back() { show_previous_window(1); }

// Enter is left blank; the Up and Down labels belong to browse_up() and browse_down().
void WeightMgmtControlScreen::update_enter_label() {
  set_enter_button(1, 0, TextArg(" "));
  set_up_button(TextSpec{0, "Setup", nullptr}, 1, 0);
  set_down_button(TextSpec{0, "Config", nullptr}, 1, 0);
}

// Nothing is edited in place here; the maximum weight button opens its item in window 133 instead.
void WeightMgmtControlScreen::open_editor(int, int) {}

// A real change of mode first sets the maximum weight to 0, so a limit of 500 lb set in manual
// does not carry over into automatic. If that edit is refused, its outcome is reported and the
// mode stays as it was. Pressing the mode already active keeps the maximum.
void WeightMgmtControlScreen::set_mode(bool automatic, EditResult* result) {
  const bool now_automatic = data() && data()->config().config.config().weight_management().auto_mode_enabled();
  if (now_automatic != automatic) {
    const cfg::ValidationResult zeroed = cfg::set_weight_management_max_force_off_planter(setup_change_set(), 0.0f);
    if (!zeroed.ok) {
      edit_outcome(zeroed, 0, result);
      return;
    }
  }
  edit_outcome(cfg::set_weight_management_auto_mode_enabled(setup_change_set(), automatic), 0, result);
}

// Acts on button_index; the row and its text are unused, and item is returned unchanged.
int WeightMgmtControlScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                          EditResult* result) {
  const auto& wm = data() ? data()->config().config.config().weight_management()
                          : cfg::PlanterConfig::default_instance().weight_management();
  const bool metric = units_ == 1;
  switch (button_index) {
    case kEnabledButton:
      // Inverts the flag in the configuration rather than the state last painted.
      edit_outcome(cfg::set_weight_management_control_enabled(setup_change_set(), !wm.control_enabled()), 0, result);
      break;
    case kAutomaticButton:
      set_mode(true, result);
      break;
    case kManualButton:
      set_mode(false, result);
      break;
    case kIncreaseButton:
    case kDecreaseButton:
      // Steps from the stored pounds, not from the rounded text on the button.
      edit_outcome(cfg::set_weight_management_max_force_off_planter(
                       setup_change_set(),
                       weight_mgmt_step(wm.max_force_off_planter(), metric, button_index == kIncreaseButton ? 1 : -1)),
                   0, result);
      break;
    // The maximum weight button makes no edit here.
    default:
      break;
  }
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  return item;
}

// No item takes a typed value on this screen, so there is nothing to store.
int WeightMgmtControlScreen::apply_value(int, const char*, int, double, EditResult*) { return 0; }

void WeightMgmtControlScreen::browse_up() { show_window(kWeightMgmtAutoSetupWindow, 0, 0, 1, -1); }

void WeightMgmtControlScreen::browse_down() { show_window(kWeightMgmtManualSetupWindow, 0, 0, 1, -1); }

int WeightMgmtControlScreen::scroll(int, int) { return 0; }

}  // namespace Gui
