/*
 * Guides the user through three positions, measures the GPS offsets from them and shows the result
 * beside the configured values. The current step is the active item of the selection window:
 * browse_enter reads it, saves the position, then calls select_item and open_step for the next
 * one. These two belong together, because draw asks step() while the visible parts were set by
 * open_step. The measured boxes are filled on the third press, just before the summary reveals
 * them. Enter on the summary stamps the health check time and leaves the screen.
 */
#include "gui/gps_swath/gps/config_gps_offset_check_screen.h"

#include <gtk/gtk.h>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/health_checks/monitor_settings.h"
#include "gui/gps_swath/gps/offset_check_measurement.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/screen_base/gui_image.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::mapping::LatLon;
using Tractor = veltrin::config::PlanterConfig_Tractor;
using CheckScreen = ConfigGPSOffsetCheckScreen;

constexpr uint32_t kCheckMask = 0x400 | 0x40000000;
constexpr int kCheckBackground = 10;
constexpr int kCheckYellow = 8;
constexpr int kCheckButtonStyle = 11;
constexpr double kCheckInchesPerFoot = 12.0;
constexpr int64_t kCheckMicrosecondsPerSecond = 1000000;
constexpr int kSeedExitRow1 = 0;
constexpr int kPivotRow1 = 1;
constexpr int kForwardRow2 = 2;
constexpr int kSeedExitRow3 = 3;
constexpr int kCenterButton = 4;
// The marks are indices of text boxes, unlike the button indices above, so the two uses of 4 do
// not clash.
constexpr int kMinusMark = 4;
constexpr int kFirstPlusMark = 5;
constexpr int kSecondPlusMark = 6;

struct CheckPicture {
  const char* path;
  int x;
  int y;
};

// Steps 0 to 2, then the summary's pictures.
constexpr CheckPicture kCheckPictures[CheckScreen::kPictures] = {
    {"./images/OffsetCheckStep1.png", 2, 53},
    {"./images/OffsetCheckStep2.png", 2, 53},
    {"./images/OffsetCheckStep3.png", 2, 53},
    {"./images/OffsetCheckStep4.png", 260, 210},
    {"./images/OffsetCheckStep4_3pt_tractor.png", 265, 210},
    {"./images/OffsetCheckStep4_3pt.png", 265, 210},
    {"./images/OffsetCheckStep4_drawn.png", 265, 190},
    {"./images/TractorA.png", 128, 136},
    {"./images/TractorB.png", 128, 426},
    {"./images/TractorC.png", 128, 219},
    {"./images/TractorD.png", 128, 302},
};
// Indices into kCheckPictures; for the first three pictures the step number itself is the index.
constexpr int kPictureStep4 = 3;
constexpr int kPicture3ptTractor = 4;
constexpr int kPicture3pt = 5;
constexpr int kPictureDrawn = 6;
constexpr int kPictureTractorA = 7;
constexpr int kPictureTractorD = 10;

struct CheckStepText {
  const char* title;
  const char* text;
};

// Indexed by the step number, so the summary, step 3, uses the last row.
constexpr CheckStepText kCheckSteps[4] = {
    {"Step 1: Set Flags",
     "Set one flag just\noutside the center\nof the gauge wheel\non each side.\n\nPress Enter\nto save "
     "position.\n\n\n\nIf the planter is a dual-\nframe, set flags at\nends of front rows."},
    {"Step 2: Turn Around",
     "Drive forward and turn\naround and drive toward the\nflags, making sure the\napproach is directly into\nthe "
     "flags.\n\nPress Enter to continue\nwhen the front of the tractor\nis between the flags.\n\n\n\n"},
    {"Step 3: Seed Exit",
     "Stop when the\nGauge Wheels\nare directly between\nthe two flags.\n\nPress Enter to\nsave position.\n\n\n\n\n\n"},
    {"Step 4: Summary",
     "If the Setup values are not\nthe same as the Measured\nvalues, Remeasure and\nconfirm the Setup "
     "values.\n\n\n\n\n\n\n\n\n"},
};

// Values are given in inches and 2.54 converts them for metric display: 10 is shown as 10 in or as
// 25 cm.
TextBoxFormat check_inches_format() {
  return {TextArg("%.0f"), TextArg("%.0f"), 0.0f, 2.54f, TextSpec{0, " in", nullptr}, TextSpec{0, " cm", nullptr},
          TextArg()};
}

TextBoxDescriptor check_box(int32_t id, TextArg text, Rect rect, int32_t halign, int32_t font, int32_t min_font) {
  return {id, text, rect, halign, font, min_font, 0, 0, kBlack, kWhite, {}};
}

// The inch boxes' format is a float's: their values are given as floats.
void show_inches(TextBox& box, GtkWidget* widget, int units, double inches) {
  box.set_float_value(widget, units, 1, static_cast<float>(inches));
}

TextBoxDescriptor check_value_box(int32_t id, Rect rect) {
  return {id, TextArg(), rect, kAlignCentre, 16, 12, 0, 1, kBoxGrey, kBlack, check_inches_format()};
}

// Boxes 4 and 5 hold a minus and a plus in the same rectangle; open_step reveals one of them at
// most.
const std::array<TextBoxDescriptor, CheckScreen::kTextBoxes> kCheckBoxes = {{
    check_box(0, TextArg(), {270, 10, 268, 36}, kAlignCentre, 18, 16),
    check_box(1, TextArg(), {270, 46, 268, 258}, kAlignCentre, 16, 14),
    check_box(2, TextSpec{0, "Setup", nullptr}, {20, 10, 96, 36}, kAlignCentre, 18, 18),
    check_box(3, TextSpec{0, "Measured", nullptr}, {153, 10, 90, 36}, kAlignCentre, 18, 12),
    check_box(4, TextArg("-"), {124, 120, 24, 24}, kAlignLeft, 18, 16),
    check_box(5, TextArg("+"), {124, 120, 24, 24}, kAlignLeft, 18, 16),
    check_box(6, TextArg("+"), {124, 203, 24, 24}, kAlignLeft, 18, 16),
    check_value_box(7, {26, 304, 84, 24}),
    check_value_box(8, {156, 304, 84, 24}),
    check_value_box(9, {156, 372, 84, 24}),
}};

// Inches of feet, a zero never shown as "-0".
double check_inches(double feet) {
  // Negating an offset of 0 gives -0.0, which compares equal to 0 and is replaced by a plain 0.0.
  // An offset of 1.5 feet gives 18.
  const double inches = kCheckInchesPerFoot * feet;
  return inches == 0 ? 0.0 : inches;
}

struct CheckGeometry {
  double seed_exit_x;
  bool gps_on_planter;
  bool three_point;
};

// Picks out what the summary depends on. In the sidedress mode the seed exit is the sidedress
// exit; otherwise it is the planter's first exit.
CheckGeometry check_geometry(const PlanterConfig& config) {
  const bool sidedress =
      config.variable_rate().config_mode() == veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
  return {sidedress ? config.sidedress().exit_offset().x() : config.planter().exit1_offset().x(),
          config.tractor().gps_mounting_location() == Tractor::GPS_MOUNTING_PLANTER,
          config.tractor().hitch_type() == Tractor::HITCH_TYPE_3POINT};
}

}  // namespace

ConfigGPSOffsetCheckScreen::ConfigGPSOffsetCheckScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kCheckBoxes) {
  set_setting_buttons(kGpsOffsetCheckButtons.data(), buttons_.data(), kGpsOffsetCheckButtonCount);
  // The boxes are set up from the screen's own copy of the table, which lives as long as they do.
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
  for (int i = 0; i < kPictures; ++i) {
    const CheckPicture& picture = kCheckPictures[i];
    pictures_[static_cast<std::size_t>(i)] = std::make_unique<GuiImage>(picture.path, picture.x, picture.y, -1, -1);
  }
}

ConfigGPSOffsetCheckScreen::~ConfigGPSOffsetCheckScreen() {
  // Ends the registration made in show_screen, so that no update reaches a destroyed screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

int ConfigGPSOffsetCheckScreen::step() const { return selection_window().active_item(); }

void ConfigGPSOffsetCheckScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget, 1);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "GPS Offset Check", nullptr});
  if (data) data->register_subscriber(this, window_id(), kCheckMask, 0, 0, 0);
  // Loads the display units and the setup values first; the redraw is left to open_step.
  update(data, 0);
  // Each showing begins again at step 0, whatever step was reached before.
  select_item(0, -1, 1);
  open_step(0);
}

void ConfigGPSOffsetCheckScreen::update(GuiData, int first) {
  if (data()) units_ = data()->display_config().display_units;
  show_setup_values();
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigGPSOffsetCheckScreen::show_setup_values() {
  // Without data the message's default values stand in, so the boxes can still be filled.
  const PlanterConfig& config = data() ? data()->config().config.config() : PlanterConfig::default_instance();
  const CheckGeometry geometry = check_geometry(config);
  const Tractor& tractor = config.tractor();
  GtkWidget* widget = drawing_area();
  const double gps_x = tractor.gps_offset().x();
  // Offsets behind the reference point are negative and are negated to be shown as distances. A
  // receiver on the planter lies behind, so its offset is negated as well.
  const double forward = check_inches(geometry.gps_on_planter ? -gps_x : gps_x);
  // The same seed exit distance goes to row 1 and row 3, and open_step shows only one of the two.
  show_inches(button(kSeedExitRow1).value_box(), widget, units_, check_inches(-geometry.seed_exit_x));
  show_inches(button(kPivotRow1).value_box(), widget, units_, check_inches(-tractor.hitch_offset().x()));
  show_inches(button(kForwardRow2).value_box(), widget, units_, forward);
  show_inches(button(kSeedExitRow3).value_box(), widget, units_, check_inches(-geometry.seed_exit_x));
  show_inches(button(kCenterButton).value_box(), widget, units_, check_inches(tractor.gps_offset().y()));
  // The total matches the rows shown. With the GPS at 5 feet, the hitch at -2 and the seed exit at
  // -10, it is 5 + 2 + 10 = 17 feet, or 204 inches. With the GPS on the planter at -3 and the same
  // seed exit, it is 10 - 3 = 7 feet, or 84 inches, which is why that layout has a minus sign.
  const double total = geometry.gps_on_planter || geometry.three_point
                           ? gps_x - geometry.seed_exit_x
                           : gps_x - tractor.hitch_offset().x() - geometry.seed_exit_x;
  show_inches(text_box(kSetupTotalBox), widget, units_, check_inches(total));
}

void ConfigGPSOffsetCheckScreen::open_step(int shown) {
  GtkWidget* widget = drawing_area();
  // Everything is hidden first and the step then reveals what it needs, so nothing of an earlier
  // step remains. Boxes 0 and 1 are left out, as each step uses them for its title and text.
  for (SettingButton& b : buttons_) b.set_style(widget, kHiddenButtonStyle, 0);
  for (int box = 2; box < kTextBoxes; ++box) text_box(box).set_hidden(true);
  picture_shown_.fill(false);
  text_box(0).set_text(widget, TextSpec{0, kCheckSteps[shown].title, nullptr});
  text_box(1).set_text(widget, TextSpec{0, kCheckSteps[shown].text, nullptr});
  if (shown < kSummaryStep) {
    picture_shown_[static_cast<std::size_t>(shown)] = true;
  } else {
    const PlanterConfig& config = data() ? data()->config().config.config() : PlanterConfig::default_instance();
    // The layout is chosen when the summary opens; later updates refresh the numbers only.
    const CheckGeometry geometry = check_geometry(config);
    button(kCenterButton).set_style(widget, kCheckButtonStyle, 0);
    for (int box : {2, 3, kSetupTotalBox, kAlongBox, kLateralBox}) text_box(box).set_hidden(false);
    button(kForwardRow2).set_style(widget, kCheckButtonStyle, 0);
    // The planter mounting is tested before the hitch type, so a three-point planter that carries
    // the receiver still gets the subtraction.
    if (geometry.gps_on_planter) {
      button(kSeedExitRow1).set_style(widget, kCheckButtonStyle, 0);
      text_box(kMinusMark).set_hidden(false);
      picture_shown_[geometry.three_point ? kPicture3pt : kPictureDrawn] = true;
    } else if (geometry.three_point) {
      button(kSeedExitRow1).set_style(widget, kCheckButtonStyle, 0);
      text_box(kFirstPlusMark).set_hidden(false);
      picture_shown_[kPicture3ptTractor] = true;
    } else {
      // With a separate pivot there are three distances to add: to the pivot, to the receiver and
      // to the seed exit. Hence the second plus and the additional tractor picture.
      button(kPivotRow1).set_style(widget, kCheckButtonStyle, 0);
      button(kSeedExitRow3).set_style(widget, kCheckButtonStyle, 0);
      text_box(kFirstPlusMark).set_hidden(false);
      text_box(kSecondPlusMark).set_hidden(false);
      picture_shown_[kPictureStep4] = true;
      picture_shown_[kPictureTractorD] = true;
    }
    // The end is exclusive: tractor pictures A to C appear in every layout, and D only in the one
    // with the third row.
    for (int p = kPictureTractorA; p < kPictureTractorD; ++p) picture_shown_[static_cast<std::size_t>(p)] = true;
  }
  update_enter_label();
  if (widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigGPSOffsetCheckScreen::update_enter_label() {
  update_nav_buttons();
  set_enter_button(kCheckYellow, 0, TextSpec{0, "Enter", nullptr});
  set_up_button(TextArg(" "), kCheckYellow, 0);
  set_down_button(TextArg(" "), kCheckYellow, 0);
  // The three keys go to this screen at every step, though Up and Down have blank labels.
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void ConfigGPSOffsetCheckScreen::open_editor(int item, int) {
  // No editor is shown: opening in the closed mode makes the item active, and step() reads it back
  // as the current step.
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

// One live reading at the moment of the call, with no averaging. Without data it is a default
// position.
LatLon ConfigGPSOffsetCheckScreen::current_position() const {
  if (!data()) return {};
  return {data()->live().gps_state.latitude, data()->live().gps_state.longitude};
}

void ConfigGPSOffsetCheckScreen::browse_enter() {
  const int current = step();
  if (current == kSummaryStep) {
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> handle;
    handle.on_commit(show_refused_commit());
    // The clock counts microseconds and the stamp takes whole seconds: 1700000000500000 becomes
    // 1700000000. The division comes before the cast, as the microseconds would not fit into 32
    // bits.
    const auto stamped = veltrin::config::set_health_check_timestamps_gps(
        handle, static_cast<uint32_t>(clock_->wall_us() / kCheckMicrosecondsPerSecond));
    // If the stamp is refused, the reason appears in a popup and the summary stays open, so Enter
    // can be pressed again.
    if (!stamped.ok) {
      Popup popup;
      popup.set_text(TextArg(stamped.message.c_str()));
      popup.post();
      return;
    }
    show_previous_window(1);
    return;
  }
  // Each press is a separate call, so the positions are kept in members until the third one
  // completes the set.
  if (current == 0) a_ = current_position();
  if (current == 1) b_ = current_position();
  if (current == 2) {
    c_ = current_position();
    const OffsetCheckMeasurement measured = measure_offset_check(a_, b_, c_);
    // The measurement is already in inches and skips check_inches, which the setup values need
    // because they are stored in feet.
    show_inches(text_box(kAlongBox), drawing_area(), units_, measured.along_in);
    show_inches(text_box(kLateralBox), drawing_area(), units_, measured.lateral_in);
  }
  select_item(current + 1, -1, 0);
  open_step(current + 1);
  if (event_box() != nullptr) gtk_widget_grab_focus(event_box());
}

// There is nothing to choose or type on this screen, so the item comes back unchanged and the
// result is not touched.
int ConfigGPSOffsetCheckScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) {
  return item;
}

int ConfigGPSOffsetCheckScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

int ConfigGPSOffsetCheckScreen::scroll(int, int) { return 0; }

// Leaves from any step without going back through the earlier ones.
void ConfigGPSOffsetCheckScreen::back() { show_previous_window(1); }

void ConfigGPSOffsetCheckScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kCheckBackground, 0);
  for (int p = 0; p < kPictures; ++p) {
    // Pictures are painted before the buttons and boxes, so values and marks lie on top of them.
    if (picture_shown_[static_cast<std::size_t>(p)]) pictures_[static_cast<std::size_t>(p)]->draw(cr);
  }
  // The rule belongs to the summary's columns and is left out at the measuring steps.
  if (step() == kSummaryStep) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 5, 388);
    cairo_line_to(cr, 250, 388);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

}  // namespace Gui
