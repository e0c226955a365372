/*
 * Sets how a product's swath coverage is offset and patterned, shown as picture cells with a
 * matching preview. Button presses arrive in apply_choice and typed rows in apply_value; both
 * store through the config setters and, only when the verdict is ok, pass the result to
 * select_coverage. update passes the stored product through the same method, so the offset, the
 * pattern and the two choice indices derived from them change together. The drawing code reads
 * those indices to frame the chosen cells and to load the preview when it is missing. show_screen
 * has to come first, as it hands over the widget and subscribes to the data; the destructor undoes
 * the subscription and frees the pictures.
 */
#include "gui/liquid/swath/kdose_product_setup_swath_coverage_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_row_edits.h"
#include "config/limits/limit_tables.h"
#include "config/text/values/number_parse.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using Coverage = KDoseProductSetupSwathCoverageScreen;
using CoverageProduct = veltrin::config::PlanterConfig_Fertility_Product;

constexpr uint32_t kCoverageScreenMask = 0x400;
constexpr int kCoverageScreenBackground = 10;
constexpr int kCoverageEntryLength = 6;
// Used in two units: select_coverage clamps percent to it (1000 is ten rows), while apply_value
// uses it as a coarse bound on typed rows before the conversion to percent.
constexpr int kCoverageOffsetLimit = 1000;
// The offsets of the first three cells, in percent of a row.
constexpr std::array<int, 3> kCoverageCellOffsets = {-100, 0, 100};
// Equal to kCustomOffsetButton, so an offset choice can be used directly as a button index.
constexpr int kCoverageCustomChoice = 3;
constexpr int kCoverageSplitPattern = 1;
constexpr double kCoveragePreviewX = 111;
constexpr double kCoveragePreviewY = 91;
constexpr double kCoverageStripX = 143;
constexpr double kCoverageStripY = 415;
constexpr double kCoverageStripHeight = 24;

// Cairo returns an error surface rather than null when the PNG cannot be read, and that surface
// still has to be destroyed. The null returned here means no picture, which paint_coverage_picture
// skips; on success the caller owns the surface.
cairo_surface_t* load_coverage_picture(const char* path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}

void paint_coverage_picture(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
  if (surface == nullptr) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, surface, x, y);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The stroke is centred on the rectangle's edge, so the 2-unit line lies half inside and half
// outside the cell.
void frame_coverage_choice(cairo_t* cr, const Rect& rect) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 1, 0);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

KDoseProductSetupSwathCoverageScreen::KDoseProductSetupSwathCoverageScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kThirdClamped), text_box_rows_(kKDoseSwathCoverageBoxes) {
  set_setting_buttons(kKDoseSwathCoverageButtons.data(), buttons_.data(), kKDoseSwathCoverageButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kKDoseSwathCoverageBoxCount);
}

// gui_data() can be null, and then there is nothing to unsubscribe from. Surfaces are loaded
// during drawing, so a screen that was never drawn still has null entries here.
KDoseProductSetupSwathCoverageScreen::~KDoseProductSetupSwathCoverageScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  for (cairo_surface_t* surface : option_pictures_) {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
  if (preview_ != nullptr) cairo_surface_destroy(preview_);
}

void KDoseProductSetupSwathCoverageScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_product_screen(data, widget, true, true);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kCoverageScreenMask, 0, 0, 0);
  set_title(TextArg(kdose_product_title(config(), product_index(), " Swath Control Setup (").c_str()));
}

// Stores the exact values as well as the cell they belong to. An offset of 100 matches cell 2; 50
// matches none of the three and stays on the custom cell 3; 2500 is clamped to 1000 and is custom
// too.
void KDoseProductSetupSwathCoverageScreen::select_coverage(int offset, int pattern) {
  const int clamped = std::clamp(offset, -kCoverageOffsetLimit, kCoverageOffsetLimit);
  int offset_choice = kCoverageCustomChoice;
  for (std::size_t i = 0; i < kCoverageCellOffsets.size(); ++i) {
    if (clamped == kCoverageCellOffsets[i]) offset_choice = static_cast<int>(i);
  }
  const int kept_pattern = pattern >= 0 && pattern <= 2 ? pattern : kCoverageSplitPattern;
  // Compares cells, not raw values: going from 50 to 75 stays on the custom cell, so the preview
  // is kept. The raw offset is still assigned before the early return, because open_editor prints
  // it.
  const bool changed = offset_choice != offset_choice_ || kept_pattern != pattern_choice_;
  coverage_offset_ = clamped;
  coverage_pattern_ = kept_pattern;
  offset_choice_ = offset_choice;
  pattern_choice_ = kept_pattern;
  if (!changed) return;
  // The old picture belongs to the previous combination. Setting the pointer to null makes
  // draw_pictures load the new one at the next draw.
  if (preview_ != nullptr) cairo_surface_destroy(preview_);
  preview_ = nullptr;
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

const char* KDoseProductSetupSwathCoverageScreen::preview_path() const {
  // The table must hold three patterns for each offset choice in turn. Offset 100 (choice 2) with
  // pattern 0 gives entry 6; the highest index is 2 + 3 * 3 = 11.
  return kKDoseSwathCoverageViews[static_cast<std::size_t>(pattern_choice_ + 3 * offset_choice_)];
}

int KDoseProductSetupSwathCoverageScreen::strip_sections() const {
  return product_exists() && product().swath_control_style() == CoverageProduct::SWATH_CONTROL_STYLE_CUSTOM ? 4 : 8;
}

void KDoseProductSetupSwathCoverageScreen::update(GuiData data, int first) {
  read_units(data);
  const bool exists = product_exists();
  // Without a product the screen falls back to no offset and the split pattern, the same choices
  // the members start with.
  select_coverage(exists ? product().coverage_offset() : 0,
                  exists ? static_cast<int>(product().coverage_pattern()) : kCoverageSplitPattern);
  update_enter_label();
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseProductSetupSwathCoverageScreen::draw_pictures(cairo_t* cr) {
  if (!options_loaded_) {
    // Set before loading, so a picture that fails to load stays null and is not read from disk
    // again at each draw.
    options_loaded_ = true;
    for (std::size_t b = 0; b < option_pictures_.size(); ++b) {
      option_pictures_[b] = load_coverage_picture(kKDoseSwathCoveragePictures[b]);
    }
  }
  for (std::size_t b = 0; b < option_pictures_.size(); ++b) {
    const Rect& rect = buttons_[b].rect();
    paint_coverage_picture(cr, option_pictures_[b], rect.x + 4, rect.y + 4);
  }
  // Offset choices 0 to 3 are the button indices themselves; patterns start at
  // kFirstPatternButton, so pattern 2 frames button 6.
  frame_coverage_choice(cr, button(offset_choice_).rect());
  frame_coverage_choice(cr, button(kFirstPatternButton + pattern_choice_).rect());
  if (preview_ == nullptr) preview_ = load_coverage_picture(preview_path());
  paint_coverage_picture(cr, preview_, kCoveragePreviewX, kCoveragePreviewY);
}

void KDoseProductSetupSwathCoverageScreen::draw_strip(cairo_t* cr) const {
  const int count = strip_sections();
  // Both layouts fill the same 240 units: four sections of 60 or eight of 30.
  const double width = count == 4 ? 60 : 30;
  for (int i = 0; i < count; ++i) {
    const double x = kCoverageStripX + i * width;
    cairo_save(cr);
    cairo_set_source_rgb(cr, kBoxGrey.red, kBoxGrey.green, kBoxGrey.blue);
    cairo_rectangle(cr, x, kCoverageStripY, width, kCoverageStripHeight);
    // Keeps the rectangle as the current path, so the stroke below outlines it without building it
    // again.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    char number[16];
    std::snprintf(number, sizeof number, "%d", i + 1);
    cairo_set_font_size(cr, 16);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, number, &extents);
    // Text is placed by its baseline, so half the digit height is added to the strip's middle: for
    // digits 12 high the baseline is 415 + 12 + 6 = 433.
    cairo_move_to(cr, x + (width - extents.width) / 2, kCoverageStripY + kCoverageStripHeight / 2 + extents.height / 2);
    cairo_show_text(cr, number);
    cairo_restore(cr);
  }
}

void KDoseProductSetupSwathCoverageScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kCoverageScreenBackground, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
    draw_pictures(cr);
    draw_strip(cr);
  }
  draw_frame(cr);
}

void KDoseProductSetupSwathCoverageScreen::update_enter_label() { update_nav_buttons(); }

// Item kCustomEntry opens the keypad; any other item closes the editor and brings the text boxes
// back.
void KDoseProductSetupSwathCoverageScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  if (opened == kCustomEntry) {
    editor.open(kCustomEntry, selection_mode::kNumberPad,
                TextSpec{0, "Custom Swath Control Offset (Rows)", nullptr}.translated(), -1, -1);
    char text[16];
    // The stored percent is shown as rows, so -150 appears as "-1.50". The lowest clamped value,
    // -1000, prints as "-10.00", which is exactly kCoverageEntryLength characters.
    std::snprintf(text, sizeof text, "%.02f", coverage_offset_ / 100.0);
    editor.set_edit_text(kCoverageEntryLength, text);
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  for (TextBox& box : text_boxes_) box.set_hidden(opened == kCustomEntry);
  update_enter_label();
}

int KDoseProductSetupSwathCoverageScreen::apply_choice(GdkEventButton*, int shown_item, int, const char*,
                                                       int button_index, EditResult* result) {
  // Presses count only on the page itself, where the item is 0.
  if (shown_item != 0) return shown_item;
  // Nothing is stored yet: the returned item is the one open_editor turns into the keypad.
  if (button_index == kCustomOffsetButton) return kCustomEntry;
  const auto index = static_cast<unsigned>(product_index());
  if (button_index >= 0 && button_index < kCustomOffsetButton) {
    const int offset = kCoverageCellOffsets[static_cast<std::size_t>(button_index)];
    const veltrin::config::ValidationResult verdict =
        veltrin::config::set_fertility_product_coverage_offset(kdose_change_set(), index, offset);
    kdose_edit_outcome(verdict, shown_item, result);
    // The pattern is passed back unchanged, since this press sets only the offset; a refused edit
    // leaves the shown choice as it was.
    if (verdict.ok) select_coverage(offset, coverage_pattern_);
  } else if (button_index >= kFirstPatternButton && button_index < kKDoseSwathCoverageButtonCount) {
    const int pattern = button_index - kFirstPatternButton;
    const veltrin::config::ValidationResult verdict = veltrin::config::set_fertility_product_coverage_pattern(
        kdose_change_set(), index, static_cast<CoverageProduct::CoveragePattern>(pattern));
    kdose_edit_outcome(verdict, shown_item, result);
    if (verdict.ok) select_coverage(coverage_offset_, pattern);
  }
  return shown_item;
}

int KDoseProductSetupSwathCoverageScreen::apply_value(int shown_item, const char* text, int, double,
                                                      EditResult* result) {
  if (shown_item != kCustomEntry) return shown_item;
  const auto& limits = veltrin::config::PlanterConfig_Fertility_CTProduct_coverage_offset_limits();
  bool ok = false;
  const double rows = veltrin::config::parse_double(text != nullptr ? text : "", &ok);
  if (!ok) {
    result->ok = false;
    result->message = limits.not_a_number_text();
    return shown_item;
  }
  // Rows far past the limits would overflow the percent: the limits' refusal.
  if (!std::isfinite(rows) || std::fabs(rows) > kCoverageOffsetLimit) {
    // A value just past the percent limit, 1001 or -1001, stands for the typed one so that the
    // limits supply the message. Typing 500 is not caught here: it reaches the setter as 50000
    // percent.
    result->ok = false;
    result->message = limits.validate(rows > 0 ? kCoverageOffsetLimit + 1 : -kCoverageOffsetLimit - 1).message;
    return shown_item;
  }
  // Rounding rather than truncating matters: 0.29 * 100 is slightly below 29 in binary floating
  // point and would otherwise be stored as 28.
  const int offset = static_cast<int>(std::lround(rows * 100.0));
  const veltrin::config::ValidationResult verdict = veltrin::config::set_fertility_product_coverage_offset(
      kdose_change_set(), static_cast<unsigned>(product_index()), offset);
  if (verdict.ok) select_coverage(offset, coverage_pattern_);
  return kdose_edit_outcome(verdict, shown_item, result);
}

void KDoseProductSetupSwathCoverageScreen::browse_enter() { show_previous_window(1); }

void KDoseProductSetupSwathCoverageScreen::back() {
  // On the page itself, back leaves the window. From the keypad the wizard check comes first, then
  // the return to the previous window, and only if neither applies does the keypad close to show
  // the page again.
  if (selection_window().active_item() == 0) {
    show_previous_window(1);
    return;
  }
  if (kdose_wizard_moved_on(*this)) return;
  if (return_after_edit() == 1) {
    show_previous_window(1);
    return;
  }
  select_item(0, -1, 0);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

int KDoseProductSetupSwathCoverageScreen::scroll(int, int) { return 0; }

}  // namespace Gui
