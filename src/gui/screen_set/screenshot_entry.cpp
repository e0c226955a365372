/*
 * Renders a screen off the display, page by page, and saves each page as a PNG file.
 * take_screenshot drives the entry: it builds the screen when needed, draws it, hands the surface
 * to a saver and then turns the page. Each saver owns its surface, so the GTK thread can draw the
 * next page while an earlier one is being written. The count of shots taken selects the file name
 * and ends the series.
 */
#include "gui/screen_set/screenshot_entry.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <utility>

#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/screen_base/base_screen.h"
#include "gui/screen_base/scrollable_screen.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

constexpr double kTourBackground[] = {246 / 255.0, 244 / 255.0, 242 / 255.0};
constexpr std::string_view kMotorSetupPattern = "motor-setup-%s.png";
constexpr std::string_view kMotorSetupFirst = "motor-setup.png";

void post_screenshot_saved() {
  auto* packet = static_cast<int32_t*>(ThreadComm::gui_in_alloc(sizeof(int32_t)));
  *packet = GUI_DATA_IN_SCREENSHOT_SAVED;
  ThreadComm::gui_in_post(packet);
}

void start_on_own_thread(std::unique_ptr<ScreenshotSaver> saver) {
  threading::Runner runner(saver.get());
  if (runner.create_thread()) {
    // The running thread now uses the saver, so the unique_ptr must let go of it; otherwise it
    // would delete the object on return.
    saver.release();
    return;
  }
  saver->run();
}

ScreenshotSaverStarter& saver_starter() {
  static ScreenshotSaverStarter starter = start_on_own_thread;
  return starter;
}

void set_widget_int(GtkWidget* widget, const char* key, int32_t value) {
  g_object_set_data(G_OBJECT(widget), key, GINT_TO_POINTER(value));
}

}  // namespace

ScreenshotSaver::ScreenshotSaver(std::string file_name, cairo_surface_t* surface)
    : file_name_(std::move(file_name)), surface_(surface) {}

ScreenshotSaver::~ScreenshotSaver() {
  // Covers a saver that never ran; run sets the pointer to null after releasing the surface.
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

void ScreenshotSaver::run() {
  if (opt::d_window != 0) debug_printf(DLOG_TS "Saving screenshot to %s\n", get_current_time_us(), file_name_.c_str());
  const std::string temporary = file_name_ + ".tmp";
  cairo_status_t status = cairo_surface_write_to_png(surface_, temporary.c_str());
  if (status == CAIRO_STATUS_SUCCESS && std::rename(temporary.c_str(), file_name_.c_str()) != 0) {
    // A failed rename is turned into a cairo status so that both failures share the clean-up and
    // log message below.
    status = CAIRO_STATUS_WRITE_ERROR;
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    std::remove(temporary.c_str());
    debug_printf(DLOG_TS "Screenshot not saved to %s: %s\n", get_current_time_us(), file_name_.c_str(),
                 cairo_status_to_string(status));
  } else if (opt::d_window != 0) {
    debug_printf(DLOG_TS "Screenshot saved to %s\n", get_current_time_us(), file_name_.c_str());
  }
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  // Posted last, when the file is in place or the attempt has failed.
  post_screenshot_saved();
}

void start_screenshot_saver(std::unique_ptr<ScreenshotSaver> saver) { saver_starter()(std::move(saver)); }

void set_screenshot_saver_starter(ScreenshotSaverStarter starter) {
  // An empty std::function throws when called, so it is replaced by the default here.
  saver_starter() = starter ? std::move(starter) : ScreenshotSaverStarter(start_on_own_thread);
}

ScreenshotEntry::ScreenshotEntry(Factory factory, std::string file_pattern)
    : factory_(std::move(factory)), file_pattern_(std::move(file_pattern)) {}

ScreenshotEntry::~ScreenshotEntry() {
  if (screen_ != nullptr) {
    // Must precede the destruction of the widget and the screen, so that the data model keeps no
    // subscriber that is gone. The screen itself is deleted after this body, as a member.
    if (GuiData data = gui_data()) data->unregister_subscriber(screen_.get());
    gtk_widget_destroy(window_);
  }
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

// Call before the first picture: build copies the values to the widget once.
void ScreenshotEntry::set_params(int32_t param1, int32_t param3) {
  param1_ = param1;
  param2_ = -1;
  param3_ = param3;
}

// With "rows-%s.png", index 0 gives "rows-1st.png" and index 1 gives "rows-2.png". A pattern
// without %s gives the same name for every index, so later pictures replace earlier ones.
std::string ScreenshotEntry::file_name(int32_t index) const {
  const std::string number = index == 0 ? "1st" : std::to_string(index + 1);
  if (index == 0 && file_pattern_.ends_with(kMotorSetupPattern)) {
    return file_pattern_.substr(0, file_pattern_.size() - kMotorSetupPattern.size()) + std::string(kMotorSetupFirst);
  }
  const std::size_t slot = file_pattern_.find("%s");
  if (slot == std::string::npos) return file_pattern_;
  return file_pattern_.substr(0, slot) + number + file_pattern_.substr(slot + 2);
}

void ScreenshotEntry::build(GuiData data) {
  screen_ = factory_();
  window_ = gtk_invisible_new();
  for (const char* key : {"prev_param1", "prev_param2", "prev_param3", "window"}) set_widget_int(window_, key, -1);
  set_widget_int(window_, "param1", param1_);
  set_widget_int(window_, "param2", param2_);
  set_widget_int(window_, "param3", param3_);
  // A plain pointer without a destroy function: the entry keeps ownership of the screen.
  g_object_set_data(G_OBJECT(window_), "screen_object", screen_.get());
  screen_->show_screen(data, window_);
  screen_->update(data, 0);
  capture();
}

void ScreenshotEntry::take_screenshot(GuiData data) {
  if (screen_ == nullptr) build(data);
  const std::string name = file_name(shots_taken_);
  if (opt::d_window != 0) debug_printf(DLOG_TS "Taking screenshot of %s\n", get_current_time_us(), name.c_str());
  capture();
  if (opt::d_window != 0) debug_printf(DLOG_TS "Screenshot captured\n", get_current_time_us());
  // Leaves the entry without a surface, so the next capture creates a new one and never draws into
  // the picture being saved.
  cairo_surface_t* picture = std::exchange(surface_, nullptr);
  ++shots_taken_;
  start_screenshot_saver(std::make_unique<ScreenshotSaver>(name, picture));
  if (shots_taken_ < shot_count_) next_page();
}

// Prepares the next picture. Screens that are not scrollable get a simulated release of the down
// button.
void ScreenshotEntry::next_page() {
  auto* scrollable = dynamic_cast<ScrollableScreen*>(screen_.get());
  if (scrollable == nullptr) {
    screen_->down_release(window_, nullptr);
    return;
  }
  if (scrollable->can_scroll_down()) {
    scrollable->scroll_down();
    return;
  }
  // Advancing the counter makes finished() true. With four shots wanted and two pages found,
  // indexes 2 and 3 are removed, so no pictures from an earlier tour remain.
  for (; shots_taken_ < shot_count_; ++shots_taken_) {
    const std::string old = file_name(shots_taken_);
    if (opt::d_window != 0) debug_printf(DLOG_TS "Removing old screenshot %s\n", get_current_time_us(), old.c_str());
    std::remove(old.c_str());
  }
}

void ScreenshotEntry::capture() {
  // A surface left by build's own capture is reused; the background fill covers its old content.
  if (surface_ == nullptr) surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenshotWidth, kScreenshotHeight);
  cairo_t* cr = cairo_create(surface_);
  cairo_set_source_rgb(cr, kTourBackground[0], kTourBackground[1], kTourBackground[2]);
  cairo_rectangle(cr, 0, 0, kScreenshotWidth, kScreenshotHeight);
  cairo_fill(cr);
  screen_->draw(cr);
  cairo_destroy(cr);
}

}  // namespace Gui
