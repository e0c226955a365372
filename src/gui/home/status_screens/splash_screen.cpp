/*
 * Start-up runs here as a small state machine driven by window ticks and guarded by two flags. The
 * first paint sets initial_image_drawn_, the next tick builds the dashboard tiles and sets
 * dashboard_prepared_, and later ticks poll the configuration until the dashboard can be shown.
 * Painting comes first so that the operator has a picture while the tiles are being built.
 */
#include "gui/home/status_screens/splash_screen.h"

#include "debuglog/debug_log.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "platform/clock.h"
#include "profiling/profiler.h"

namespace Gui {

namespace {

constexpr char kProfileName[] = "SplashScreen";
constexpr RgbColor kSplashGround{232 / 255.0, 236 / 255.0, 224 / 255.0};
constexpr Rect kSplashScreenRect{0, 0, 640, 480};
constexpr Rect kWaitingTextRect{0, 385, 640, 40};
constexpr int kWaitingFont = 24;
constexpr int kWaitingMinFont = 20;

void log_window(const char* text) {
  if (opt::d_window) debug_printf(DLOG_TS "Splash: %s\n", get_current_time_us(), text);
}

}  // namespace

SplashScreen::SplashScreen(int32_t window_id)
    : BaseScreen(window_id), logo_("./images/VeltrinLogo.png", 71, 83, -1, -1) {}

SplashScreen::~SplashScreen() {
  // Undoes the registration made in show_screen, so that no tick reaches a destroyed screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void SplashScreen::show_screen(GuiData data, GtkWidget* widget) {
  log_window("Initializing splash screen");
  attach(widget);
  if (data) data->register_subscriber(this, window_id(), kTickBit, 0, 0, 0);
}

void SplashScreen::update(GuiData data, int) {
  // The stress option ignores both flags, so it waits for neither the paint nor the configuration.
  if (opt::d_gui_stress) {
    show_window(kDashboardWindow, 0, 0, 1, -1);
    return;
  }
  // Tested before the paint flag: the tick that builds the tiles ends there, and the hand-over
  // comes on a later tick at the earliest, even with the configuration already complete.
  if (dashboard_prepared_ != 0) {
    if (!data || !data->config_complete()) return;
    log_window("Configuration loaded, proceeding to dashboard");
    show_window(kDashboardWindow, 0, 0, 1, -1);
    logo_.release_image();
    return;
  }
  if (initial_image_drawn_ != 0) prepare_dashboard();
}

// Each stop returns the mark that the next stop takes, so the steps form one chain of timings.
void SplashScreen::prepare_dashboard() {
  int64_t mark = Profiler::start(kProfileName);
  mark = Profiler::stop(kProfileName, "Creating dashboard buttons...", mark);
  DashboardButtonCollection::create_buttons();
  mark = Profiler::stop(kProfileName, "Loading dashboard window...", mark);
  // Set once the tiles exist; from then on update takes its first branch and never builds them
  // again.
  dashboard_prepared_ = 1;
  Profiler::stop(kProfileName, "Preload done.", mark);
  log_window("Waiting for configuration to load");
}

void SplashScreen::draw(cairo_t* cr) {
  if (initial_image_drawn_ == 0) log_window("Drawing initial image");
  cairo_set_source_rgb(cr, kSplashGround.red, kSplashGround.green, kSplashGround.blue);
  cairo_rectangle(cr, kSplashScreenRect.x, kSplashScreenRect.y, kSplashScreenRect.w, kSplashScreenRect.h);
  cairo_fill(cr);
  logo_.draw(cr);
  // Repeated paints leave the flag at 1, so the log line above appears for the first one only.
  initial_image_drawn_ = 1;
  const TextArg waiting(TextSpec{0, "Initializing system.  Please wait...", nullptr});
  draw_text_box(cr, &kWaitingTextRect, 0, &waiting, nullptr, kAlignCentre, kWaitingFont, kWaitingMinFont, 0,
                kSplashGround, kBlack);
}

void SplashScreen::press(GtkWidget*, GdkEventButton*) {}
void SplashScreen::release(GtkWidget*, GdkEventButton*) {}

}  // namespace Gui
