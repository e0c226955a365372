/*
 * Leads the operator through the calibration prompts on a black screen: a start prompt, the
 * crosshair steps and a closing prompt. Each touch release moves one step on, wherever it lands,
 * and a release on the last step returns to the previous window. The first and last steps also end
 * by themselves after a timeout, which update() checks on the model's ticks. start_step() restarts
 * the timing, and draw() paints whatever step_ and seconds_left_ say.
 */
#include "gui/home/display/touchscreen_cal_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr char kTouchCalTargetPath[] = "./images/TouchScreenCalTarget.png";
constexpr int kTouchCalTargetHalf = 10;
constexpr double kTouchCalFontSize = 13.0;
constexpr double kTouchCalCentreX = 320.0;
constexpr double kTouchCalFirstLineY = 120.0;
constexpr double kTouchCalSecondLineY = 140.0;
// Ten seconds plus one less than a second, so that the integer division in seconds_left_now()
// rounds up.
constexpr int64_t kTouchCalCountdownRoundUs = 10'999'999;
constexpr RgbColor kTouchCalHeading{248 / 255.0, 224 / 255.0, 148 / 255.0};

bool times_out(int step) { return step == 0 || step == kTouchCalLastStep; }

// "Timeout = %d seconds", translated when the translation takes one integer.
std::string timeout_text(int seconds) {
  static const PrintfArgConversions kOneInteger = {{"d", "i"}};
  const TextSpec format{0, "Timeout = %d seconds", nullptr};
  const char* chosen = format.translated();
  // The text is used as a printf format at run time. A translation with, say, %s would make printf
  // take the integer for a pointer, so such a text gives way to the untranslated one.
  if (chosen == nullptr || !check_printf_args(nullptr, kOneInteger, TextArg(chosen))) chosen = format.untranslated();
  std::string text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  string_printf(&text, chosen, seconds);
#pragma GCC diagnostic pop
  return text;
}

// Centred on x 320 with its baseline half its height below y.
void draw_centred_line(cairo_t* cr, const char* text, double y, const RgbColor& colour) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  // A text 200 wide starts at x 220 and ends at 420.
  cairo_move_to(cr, kTouchCalCentreX - extents.width / 2, y + extents.height / 2);
  cairo_show_text(cr, text);
}

}  // namespace

// Time is read through a clock source, and its monotonic reading doesn't jump when the date or
// time is set.
TouchscreenCalScreen::TouchscreenCalScreen(int32_t window_id)
    : BaseScreen(window_id), clock_(&system_clock_source()) {}

TouchscreenCalScreen::~TouchscreenCalScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  if (target_ != nullptr) cairo_surface_destroy(target_);
}

// The tick subscription drives both the countdown and the timeout; without it update() would not
// be called each tick.
void TouchscreenCalScreen::show_screen(GuiData data, GtkWidget* widget) {
  attach(widget);
  if (data) data->register_subscriber(this, window_id(), kTickBit, 0, 0, 0);
  start_step(0);
}

// Each step gets its own start time, so the last one has its full timeout however long the targets
// took.
void TouchscreenCalScreen::start_step(int step) {
  step_ = step;
  step_start_us_ = clock_->monotonic_us();
  seconds_left_ = seconds_left_now();
}

int TouchscreenCalScreen::seconds_left_now() {
  // Just after the start this is 10,999,999 / 1,000,000 = 10; after 1 s it is 9, and after 10 s it
  // is 0.
  return static_cast<int>((step_start_us_ + kTouchCalCountdownRoundUs - clock_->monotonic_us()) / 1'000'000);
}

void TouchscreenCalScreen::redraw() const {
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// The timeout comes first and returns at once, as the window is being left. Otherwise a redraw is
// asked for only when the displayed second changes or on a first call, not on every tick.
void TouchscreenCalScreen::update(GuiData, int first) {
  if (times_out(step_) && clock_->monotonic_us() - step_start_us_ >= kTouchCalTimeoutUs) {
    show_previous_window(1);
    return;
  }
  const int left = seconds_left_now();
  if (left != seconds_left_) {
    seconds_left_ = left;
    redraw();
  } else if (first == 1) {
    redraw();
  }
}

void TouchscreenCalScreen::draw(cairo_t* cr) {
  // Paired with the restore at the end, so the font, colour and image source set here don't leak
  // into later drawing.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_select_font_face(cr, "Courier New", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_size(cr, kTouchCalFontSize);

  const char* heading = step_ == 0                   ? "Tap the screen to start calibration"
                        : step_ == kTouchCalLastStep ? "Tap screen to save calibration, otherwise it will be discarded"
                                                     : "TSLIB calibration utility";
  draw_centred_line(cr, translate(heading), kTouchCalFirstLineY, kTouchCalHeading);
  const std::string second = times_out(step_) ? timeout_text(seconds_left_) : translate("Touch crosshair to calibrate");
  draw_centred_line(cr, second.c_str(), kTouchCalSecondLineY, kWhite);

  // step_ stays between 0 and kTouchCalLastStep, because release() leaves instead of going
  // further; the table needs an entry for each. An entry with x or y at 0 draws no crosshair.
  const Point target = kTouchCalTargets[static_cast<std::size_t>(step_)];
  if (target.x > 0 && target.y > 0) {
    if (!target_loaded_) {
      // Set before the attempt, so a missing image is tried once and not on every draw.
      target_loaded_ = true;
      cairo_surface_t* image = cairo_image_surface_create_from_png(kTouchCalTargetPath);
      if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        target_ = image;
      } else {
        // On failure cairo returns an error surface, not null, and it still has to be released.
        cairo_surface_destroy(image);
      }
    }
    if (target_ != nullptr) {
      // The image's corner lies 10 left of and above the target: a target at 50, 50 puts it at 40,
      // 40.
      cairo_set_source_surface(cr, target_, target.x - kTouchCalTargetHalf, target.y - kTouchCalTargetHalf);
      cairo_paint(cr);
    }
  }
  cairo_restore(cr);
}

// Presses do nothing; only the release counts, so one touch advances one step.
void TouchscreenCalScreen::press(GtkWidget*, GdkEventButton*) {}

void TouchscreenCalScreen::release(GtkWidget*, GdkEventButton*) {
  if (step_ >= kTouchCalLastStep) {
    show_previous_window(1);
    return;
  }
  start_step(step_ + 1);
  redraw();
}

}  // namespace Gui
