/*
 * Previews the test stand report and prints or trims it from the navigation buttons. The report
 * lives in the GUI data; the screen keeps just a rendered image and the change stamp it belongs
 * to. update compares stamps and discards a stale image, and draw renders a new one when none is
 * left. Printing mounts the USB drive, writes the PDF and unmounts again.
 */
#include "gui/test_stand/calvex_ultra_print_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "gui/gui_data/gui_data.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/test_stand/cx_ultra_pdf.h"
#include "gui/test_stand_report/cx_ultra_print.h"
#include "gui/widgets/button_painting.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

constexpr uint32_t kCxPrintRecordMask2 = 0x2;
constexpr int32_t kCxPrintWindowId = 13;

bool same_stamp(const TimePair& a, const TimePair& b) {
  return a.seconds == b.seconds && a.microseconds == b.microseconds;
}

void cx_print_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

}  // namespace

CalvexUltraPrintScreen::CalvexUltraPrintScreen(int32_t window_id) : ConfigScreen(window_id) {}

// Unregistering keeps the GUI data from calling a destroyed screen; the data may already be gone,
// hence the test.
CalvexUltraPrintScreen::~CalvexUltraPrintScreen() {
  drop_preview();
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Clearing the pointer lets this run again without a second destroy, and tells draw to render a
// new image.
void CalvexUltraPrintScreen::drop_preview() {
  if (preview_ != nullptr) cairo_surface_destroy(preview_);
  preview_ = nullptr;
}

void CalvexUltraPrintScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Calvex Ultra Print Preview", nullptr});
  // The screen subscribes only as window 13; under another id this call sets up no updates.
  if (data && window_id() == kCxPrintWindowId) {
    data->register_subscriber(this, window_id(), kOneSecondBit, 0, kCxPrintRecordMask2, 0);
  }
  update_enter_label();
}

void CalvexUltraPrintScreen::update(GuiData data, int first) {
  if (!data) return;
  const TimePair stamp = data->test_print().change_stamp();
  // Stamps are tested for being different, not later, so a clock set back still counts as a
  // change.
  const bool changed = !same_stamp(stamp, preview_stamp_);
  if (changed) {
    // The image is only dropped here. Several changes before the next draw thus cost a single
    // rendering.
    drop_preview();
    preview_stamp_ = stamp;
  }
  if ((changed || first == 1) && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void CalvexUltraPrintScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, 10, 0);
  draw_frame(cr);
  if (!data()) return;
  if (preview_ == nullptr) {
    preview_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCxPreviewRect.w, kCxPreviewRect.h);
    data()->test_print().draw_preview(preview_);
  }
  // The image has the size of the preview rectangle, so it is painted unscaled with its top left
  // corner at (108, 56).
  cairo_set_source_surface(cr, preview_, kCxPreviewRect.x, kCxPreviewRect.y);
  cairo_paint(cr);
}

void CalvexUltraPrintScreen::update_enter_label() {
  set_enter_button(1, 0, TextSpec{0, "Print", nullptr});
  set_up_button(TextSpec{0, "Clear\nLast\nTest", nullptr}, 1, 0);
  set_down_button(TextSpec{0, "Clear\nAll", nullptr}, 1, 0);
  selection_window().clear_routing_flags();
}

void CalvexUltraPrintScreen::open_editor(int, int) {
  // No item of this screen has an editor, so whatever is asked for, the selection window is put in
  // closed mode.
  selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
}

int CalvexUltraPrintScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) { return item; }

int CalvexUltraPrintScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

int CalvexUltraPrintScreen::scroll(int, int) { return 0; }

std::string CalvexUltraPrintScreen::print_to(const std::string& folder) {
  if (!data()) return {};
  std::string path;
  // Only kWritten returns a path; the other results return an empty string, and kBadName does so
  // without a popup from here.
  switch (write_cx_ultra_pdf(data()->test_print(), folder, &path)) {
    case CxPdfResult::kWritten:
      open_in_document_viewer(path);
      return path;
    case CxPdfResult::kNoFreeName:
      cx_print_popup("The report was not printed: every file name for it is taken on the USB drive.");
      return {};
    case CxPdfResult::kWriteFailed:
      debug_printf(DLOG_TS "CXUltraPrint: writing %s failed\n", get_current_time_us(), path.c_str());
      cx_print_popup("Error writing the report to the USB drive.");
      return {};
    case CxPdfResult::kBadName:
      return {};
  }
  return {};
}

// Printing needs a mount result of 1. The unmount follows even when the report could not be
// written, so a failed print does not leave the drive mounted.
void CalvexUltraPrintScreen::browse_enter() {
  if (mount_usb(nullptr) != 1) return;
  print_to(usb_root());
  unmount_usb();
}

void CalvexUltraPrintScreen::browse_up() {
  if (!data()) return;
  CXUltraPrint& report = data()->test_print();
  // The last run has index test_count() - 1; the test keeps an empty report from asking for index
  // -1.
  if (report.test_count() > 0) report.remove_test(report.test_count() - 1);
}

// No redraw is queued here: the preview follows through update once the report's stamp differs.
void CalvexUltraPrintScreen::browse_down() {
  if (data()) data()->test_print().clear_tests();
}

}  // namespace Gui
