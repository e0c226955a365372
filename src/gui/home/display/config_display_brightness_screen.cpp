/*
 * Lets the operator try out a backlight mode and level before keeping them. show_screen() comes
 * first: it copies the stored settings into working_ and subscribes to the data model. Button and
 * slider touches arrive in apply_choice() and arrow steps in scroll(); both change working_ and
 * send it straight to the backlight. draw() and update() show that same copy, and
 * update_enter_label() compares it with the stored settings to decide whether Enter lights up.
 * browse_enter() hands the copy over for keeping, while home(), back() and tab_pressed() put the
 * stored level back on the backlight before leaving.
 */
#include "gui/home/display/config_display_brightness_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "config/display/display_value_names.h"
#include "config_manager/backlight.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr uint32_t kBrightnessMask0 = 0x10;
constexpr int kBrightnessStyle = 10;
constexpr Rect kBrightnessPanel{1, 97, 538, 382};
constexpr int kBrightnessTab = 1;
// Mode 1 is automatic; any other value takes the manual branches below.
constexpr int kBrightnessAutomatic = 1;
constexpr int kBrightnessMaxIntensity = 100;
// The adjustment runs from -20 to 20, so the slider's 330 pixels cover 40 steps in automatic mode
// and 100 steps in manual mode.
constexpr int kBrightnessMaxAdjustment = 20;
constexpr int kBrightnessIntensityStep = 10;
constexpr int kBrightnessAdjustmentStep = 5;
constexpr int kBrightnessMarkerHalf = 5;
constexpr int kBrightnessLitEnter = 8;
constexpr const char* kBrightnessSamplePath = "./images/BrightnessSample.png";
// The sample picture's box within button 2's rectangle.
constexpr int kBrightnessSampleWidth = 391;
constexpr int kBrightnessSampleHeight = 382;

// The row order must match the button index constants, because buttons_ is filled from this table
// and then addressed through them. Button 0 has layout 1 since update() writes its value box,
// while the diagnostics go into button 1's label box.
const std::array<SettingButtonDescriptor, kBrightnessButtonCount> kBrightnessButtons = {{
    {0, kBrightnessStyle, {0, 46, 203, 94}, TextSpec{0, "Mode", nullptr}, TextArg(), 1, {}, -1, -1, 0, nullptr, 0},
    {1, kBrightnessStyle, {205, 46, 203, 94}, TextArg(), TextArg(), 0, {}, -1, -1, 0, nullptr, 0},
    {2, kBrightnessStyle, {0, 142, 408, 286}, TextArg(), TextArg(), 0, {}, -1, -1, 0, nullptr, 0},
    {3, kBrightnessStyle, {410, 46, 128, 382}, TextArg(), TextArg(), 0, {}, -1, -1, 0, nullptr, 0},
}};

const std::array<TextBoxDescriptor, kBrightnessTextBoxCount> kBrightnessTextBoxes = {{
    {0, TextSpec{0, "Sample Image", nullptr}, {0, 142, 408, 56}, kAlignCentre, 18, 16, 3, 0, kBoxGrey, kWhite, {}},
    {1, TextSpec{0, "Level", nullptr}, {410, 46, 128, 40}, kAlignCentre, 18, 16, 3, 0, kBoxGrey, kWhite, {}},
}};

void fill_rect(cairo_t* cr, const Rect& rect, RgbColor colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
}

}  // namespace

// The labels are translation keys, including the line breaks inside them. With 1.234 V and a duty
// of 80 the entries end in "1.23 V" and "80%".
std::string format_backlight_diagnostics(const char* sensor_label, float volts, const char* duty_label, int duty) {
  std::string text;
  string_printf(&text, "%s:  %.2f V\n%s:  %d%%", translate(sensor_label), static_cast<double>(volts),
                translate(duty_label), duty);
  return text;
}

// The level is measured from the top of the slider, so the highest level gives p = 0. Manual 50
// gives p = 50 * 330 / 100 = 165, hence a band 10 high from y 295; automatic adjustment 0 gives
// the same band.
Rect brightness_marker(int mode, int intensity, int adjustment) {
  const int span = kBrightnessSlider.h;
  const int p = mode == kBrightnessAutomatic
                    ? (kBrightnessMaxAdjustment - adjustment) * span / (2 * kBrightnessMaxAdjustment)
                    : (kBrightnessMaxIntensity - intensity) * span / kBrightnessMaxIntensity;
  int top = p - kBrightnessMarkerHalf;
  int height = 2 * kBrightnessMarkerHalf;
  // At either end half of the band would leave the slider, so it is cut to 5: manual 100 gives top
  // 0, manual 0 gives top 325 with height 330 - 325.
  if (top < 0) {
    top = 0;
    height = kBrightnessMarkerHalf;
  }
  if (top + height > span) height = span - top;
  return {kBrightnessSlider.x, kBrightnessSlider.y + top, kBrightnessSlider.w, height};
}

ConfigDisplayBrightnessScreen::ConfigDisplayBrightnessScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kBrightnessTextBoxes) {
  set_setting_buttons(kBrightnessButtons.data(), buttons_.data(), kBrightnessButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kBrightnessTextBoxCount);
}

// Unsubscribing keeps the data model from holding a pointer to a destroyed screen. The picture is
// null if it was not drawn yet or could not be read.
ConfigDisplayBrightnessScreen::~ConfigDisplayBrightnessScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  if (sample_ != nullptr) cairo_surface_destroy(sample_);
}

// Copying the settings at every show drops edits left over from an earlier visit that ended
// without Enter. Without data the previous copy stays.
void ConfigDisplayBrightnessScreen::show_screen(GuiData data, GtkWidget* widget) {
  if (data) working_ = data->display_config();
  diagnostics_shown_ = false;
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "Display Brightness", nullptr});
  set_tab_bar(1, kBrightnessTab);
  selection_window().set_arrows_scroll_screen();
  if (data) data->register_subscriber(this, window_id(), kBrightnessMask0, 0, 0, 0);
  update_enter_label();
}

void ConfigDisplayBrightnessScreen::update(GuiData data, int) {
  if (!data) return;
  sensor_volts_ = data->light_level();
  GtkWidget* widget = drawing_area();
  const char* mode = display_name_at(kBacklightModeNames, working_.backlight_mode);
  // The mode name comes from the working copy, so it follows a press before anything is stored; a
  // mode without a name shows as empty text.
  buttons_[kBrightnessModeButton].value_box().set_text(
      widget, mode != nullptr ? TextArg(TextSpec{0, mode, nullptr}) : TextArg(""));
  TextBox& diagnostics = buttons_[kBrightnessDiagnosticsButton].label_box();
  if (diagnostics_shown_) {
    const std::string text = format_backlight_diagnostics("Ambient light\nsensor", sensor_volts_,
                                                          "Backlight duty\ncycle", ThreadComm::backlight_percent());
    diagnostics.set_text(widget, TextArg(text.c_str()));
  } else {
    diagnostics.set_text(widget, TextArg(""));
  }
  if (widget != nullptr) gtk_widget_queue_draw(widget);
}

// Compares just the three backlight fields, so differences in other display settings don't light
// Enter. Without data nothing counts as changed.
bool ConfigDisplayBrightnessScreen::working_differs() const {
  const GuiData model = data();
  if (!model) return false;
  const DisplayConfig& stored = model->display_config();
  return working_.backlight_mode != stored.backlight_mode ||
         working_.manual_backlight_intensity != stored.manual_backlight_intensity ||
         working_.automatic_backlight_adjustment != stored.automatic_backlight_adjustment;
}

void ConfigDisplayBrightnessScreen::apply_working() {
  ThreadComm::apply_backlight(&working_);
  queue_redraw(kBrightnessSlider);
  update_enter_label();
}

// Leaves working_ alone; the discarded edits stay in it until show_screen() copies the settings
// again.
void ConfigDisplayBrightnessScreen::apply_stored() const {
  const GuiData model = data();
  if (!model) return;
  const DisplayConfig stored = model->display_config();
  ThreadComm::apply_backlight(&stored);
}

void ConfigDisplayBrightnessScreen::draw(cairo_t* cr) {
  draw_button(cr, kBrightnessPanel, kBrightnessStyle, 0);
  draw_frame(cr);
  draw_tab_bar(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  // The flag is set before the attempt, so a missing or unreadable picture is tried once and not
  // again at every draw.
  if (!sample_loaded_) {
    sample_loaded_ = true;
    sample_ = cairo_image_surface_create_from_png(kBrightnessSamplePath);
    // On failure cairo returns an error surface, not null. It is released and replaced by null,
    // which the drawing below and the destructor test for.
    if (cairo_surface_status(sample_) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(sample_);
      sample_ = nullptr;
    }
  }
  if (sample_ != nullptr) {
    const Rect& frame = kBrightnessButtons[kBrightnessSampleButton].rect;
    // Centred across the frame and set lower than its title: x = 0 + 2 + (408 - 391) / 2 = 10 and
    // y = 142 + 50 + (572 - 382) / 3 = 255.
    cairo_set_source_surface(cr, sample_, frame.x + 2 + (frame.w - kBrightnessSampleWidth) / 2,
                             frame.y + 50 + (2 * frame.h - kBrightnessSampleHeight) / 3);
    cairo_paint(cr);
  }
  fill_rect(cr, kBrightnessSlider, kWhite);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, kBrightnessSlider.x, kBrightnessSlider.y, kBrightnessSlider.w, kBrightnessSlider.h);
  cairo_stroke(cr);
  fill_rect(cr,
            brightness_marker(working_.backlight_mode, working_.manual_backlight_intensity,
                              working_.automatic_backlight_adjustment),
            kBlack);
}

void ConfigDisplayBrightnessScreen::home() {
  apply_stored();
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

void ConfigDisplayBrightnessScreen::back() {
  apply_stored();
  show_previous_window(1);
}

void ConfigDisplayBrightnessScreen::tab_pressed(int tab) {
  apply_stored();
  ConfigScreen::tab_pressed(tab);
}

// The base labels are set first and the lit Enter is laid over them; in the other order
// update_nav_buttons() could overwrite it.
void ConfigDisplayBrightnessScreen::update_enter_label() {
  update_nav_buttons();
  if (working_differs()) set_enter_button(1, kBrightnessLitEnter, TextSpec{0, "Enter", nullptr});
}

// Nothing to open: the buttons act directly in apply_choice().
void ConfigDisplayBrightnessScreen::open_editor(int, int) {}

int ConfigDisplayBrightnessScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int button_index,
                                                EditResult*) {
  if (item != 0) return item;
  switch (button_index) {
    case kBrightnessModeButton:
      working_.backlight_mode = static_cast<int8_t>((working_.backlight_mode + 1) % 2);
      ThreadComm::apply_backlight(&working_);
      update(data(), 1);
      update_enter_label();
      break;
    case kBrightnessDiagnosticsButton:
      // Flips the flag alone; the text appears or goes at the next update().
      diagnostics_shown_ = !diagnostics_shown_;
      break;
    case kBrightnessSliderButton:
      // The button is larger than the slider, so touches beside the slider are ignored. Both edges
      // count as inside.
      if (event->x >= kBrightnessSlider.x && event->x <= kBrightnessSlider.x + kBrightnessSlider.w &&
          event->y >= kBrightnessSlider.y && event->y <= kBrightnessSlider.y + kBrightnessSlider.h) {
        set_level_at(event->y);
      }
      break;
    default:
      break;
  }
  return 0;
}

// Inverse of brightness_marker(), rounded to the nearest step. At y 300, from_bottom is 165:
// manual gives floor(50.5) = 50, automatic gives floor(20 - 19.5) = 0. The clamp keeps the result
// in range before it is narrowed to int8_t.
void ConfigDisplayBrightnessScreen::set_level_at(double y) {
  const double from_bottom = kBrightnessSlider.y + kBrightnessSlider.h - y;
  if (working_.backlight_mode == kBrightnessAutomatic) {
    const double level = std::floor(from_bottom * 2 * kBrightnessMaxAdjustment / kBrightnessSlider.h - 19.5);
    working_.automatic_backlight_adjustment =
        static_cast<int8_t>(std::clamp(static_cast<int>(level), -kBrightnessMaxAdjustment, kBrightnessMaxAdjustment));
  } else {
    const double level = std::floor(from_bottom * kBrightnessMaxIntensity / kBrightnessSlider.h + 0.5);
    working_.manual_backlight_intensity =
        static_cast<int8_t>(std::clamp(static_cast<int>(level), 0, kBrightnessMaxIntensity));
  }
  apply_working();
}

int ConfigDisplayBrightnessScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

// Leaves without apply_stored(), so the level just chosen stays on the backlight.
void ConfigDisplayBrightnessScreen::browse_enter() {
  ThreadComm::set_backlight(working_);
  show_previous_window(1);
}


// A positive direction raises the level. The sum is formed in int and clamped before narrowing, so
// an accelerated step from 95 stops at 100.
int ConfigDisplayBrightnessScreen::scroll(int direction, int accelerated) {
  if (selection_window().active_item() != 0) return 1;
  if (working_.backlight_mode == kBrightnessAutomatic) {
    const int step = accelerated != 0 ? kBrightnessAdjustmentStep : 1;
    working_.automatic_backlight_adjustment =
        static_cast<int8_t>(std::clamp(working_.automatic_backlight_adjustment + direction * step,
                                       -kBrightnessMaxAdjustment, kBrightnessMaxAdjustment));
  } else {
    const int step = accelerated != 0 ? kBrightnessIntensityStep : 1;
    working_.manual_backlight_intensity = static_cast<int8_t>(
        std::clamp(working_.manual_backlight_intensity + direction * step, 0, kBrightnessMaxIntensity));
  }
  apply_working();
  return 1;
}

}  // namespace Gui
