/*
 * Lets the operator set the swath coverage offset and pattern, for the planter or for its active
 * crop, and previews the result as a picture over numbered section boxes. update() reduces the
 * configuration to an offset choice and a pattern, and draw() derives the outlines, the preview
 * and the box layout from those two values. Touches and typed offsets end in write_offset() or
 * write_pattern(), which write the active crop first and then, where it applies, the planter's own
 * settings. The crop mode flag must be set before update() runs, because it decides which settings
 * are shown.
 */
#include "gui/gps_swath/swath/config_swath_coverage_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/edits/crops/crop_planter_edits.h"
#include "config/edits/swath/swath_control_edits.h"
#include "config/edits/swath/swath_style_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "config/planter/row_flags.h"
#include "config/swath/swath_coverage_pattern.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/current_window.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using CoverageScreen = ConfigSwathCoverageScreen;

constexpr uint32_t kCoverageMask = 0x400;
constexpr int kCoverageBackground = 10;
// Hundredths of a row, in button order: 50 is the half row offset of button 1. The index doubles
// as the offset choice.
constexpr uint32_t kCoverageOffsets[] = {0, 50, 100};
// One past the presets, and also the index of the custom button, so a choice can be used directly
// to find the button to outline.
constexpr int kCoverageCustom = 3;
constexpr double kCoverageViewX = 111;
constexpr double kCoverageViewY = 91;
constexpr int kCoverageBoxesX = 143;
constexpr int kCoverageBoxesY = 415;
constexpr int kCoverageBoxHeight = 24;
constexpr const char* kCoverageOptionPaths[CoverageScreen::kButtons] = {
    "./images/SwathCoverageOptionNoOffset.png",   "./images/SwathCoverageOptionHalfOffset.png",
    "./images/SwathCoverageOptionOneOffset.png",  "./images/SwathCoverageOptionCustomOffset.png",
    "./images/SwathCoverageOptionUnderPlant.png", "./images/SwathCoverageOptionHalfPlant.png",
    "./images/SwathCoverageOptionOverPlant.png"};

SettingButtonDescriptor coverage_button(int32_t index, Rect rect) {
  return {index, 11, rect, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
}

const std::array<SettingButtonDescriptor, CoverageScreen::kButtons> kCoverageButtons = {{
    coverage_button(0, {13, 40, 84, 56}),
    coverage_button(1, {13, 124, 84, 56}),
    coverage_button(2, {13, 208, 84, 56}),
    coverage_button(3, {13, 292, 84, 56}),
    coverage_button(4, {443, 40, 84, 84}),
    coverage_button(5, {443, 152, 84, 84}),
    coverage_button(6, {443, 264, 84, 84}),
}};

TextBoxDescriptor coverage_caption(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font, min_font, 3, 0, kBlack, kWhite, {}};
}

// Each caption starts where its button ends: button 0 covers y 40 to 96 and its caption begins at
// 96. Moving a button means moving its caption too.
const std::array<TextBoxDescriptor, CoverageScreen::kTextBoxes> kCoverageBoxes = {{
    coverage_caption(0, "Coverage Pattern", {0, 0, 540, 36}, 16, 14),
    coverage_caption(1, "No Offset", {0, 96, 110, 24}, 14, 12),
    coverage_caption(2, "1/2 Row Offset", {0, 180, 110, 24}, 14, 12),
    coverage_caption(3, "1 Row Offset", {0, 264, 110, 24}, 14, 12),
    coverage_caption(4, "Custom Offset", {0, 348, 110, 24}, 14, 12),
    coverage_caption(5, "Under-Plant", {430, 124, 110, 24}, 14, 12),
    coverage_caption(6, "50%-50%", {430, 236, 110, 24}, 14, 12),
    coverage_caption(7, "Over-Plant", {430, 348, 110, 24}, 14, 12),
    coverage_caption(8, "Section", {140, 390, 242, 24}, 14, 12),
}};

// An offset has to match a preset exactly: 50 gives choice 1, while 75 gives the custom choice 3.
int offset_choice_of(uint32_t offset) {
  for (int i = 0; i < 3; ++i) {
    if (offset == kCoverageOffsets[i]) return i;
  }
  return kCoverageCustom;
}

// Guards each use of active_crop() here. Both sides compare as signed 64-bit values, and an empty
// crop list gives false for index 0.
bool coverage_has_crop(const PlanterConfig& config) {
  return static_cast<int64_t>(config.crop_active_index()) < config.crop_size();
}

// The path runs 2 units outside the rectangle and the line is 3 wide, so the frame covers 0.5 to
// 3.5 units beyond the edge and leaves the button's picture clear.
void outline(cairo_t* cr, const Rect& rect) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 0);
  cairo_set_line_width(cr, 3);
  cairo_rectangle(cr, rect.x - 2, rect.y - 2, rect.w + 4, rect.h + 4);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

// The pictures are numbered 1 to 12 in blocks of four patterns per offset. Half a row (choice 1)
// with pattern 2 gives 1 + 4 + 2 = 7. A custom offset shares the block of the one row offset, so
// its pattern 0 gives 9. The clamp keeps the number in range even for an offset choice of -1.
int swath_coverage_view(int offset_choice, int pattern) {
  const int base = offset_choice == kCoverageCustom ? 8 : 4 * offset_choice;
  return 1 + std::clamp(base + pattern, 0, 11);
}

ConfigSwathCoverageScreen::ConfigSwathCoverageScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kCoverageBoxes) {
  set_setting_buttons(kCoverageButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
}

// The screen owns its loaded surfaces; an entry is null when its picture was not loaded yet or
// could not be read.
ConfigSwathCoverageScreen::~ConfigSwathCoverageScreen() {
  for (cairo_surface_t* surface : option_pictures_) {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
  if (view_picture_ != nullptr) cairo_surface_destroy(view_picture_);
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigSwathCoverageScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// Crop mode reads the active crop's settings and falls back to the planter's own when there is no
// crop. The result is a reference into the configuration, not a copy.
const Swath& ConfigSwathCoverageScreen::shown_swath() const {
  const PlanterConfig& current = config();
  if (crop_mode_ && coverage_has_crop(current)) {
    return veltrin::config::active_crop(current).planter_config().swath_control();
  }
  return current.swath_control();
}

// Outside crop mode the planter's settings are always written; in crop mode they follow just when
// the active crop is also flagged active.
bool ConfigSwathCoverageScreen::writes_main() const {
  const PlanterConfig& current = config();
  return !crop_mode_ || (coverage_has_crop(current) && veltrin::config::active_crop(current).active());
}

void ConfigSwathCoverageScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget, 1);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kCoverageMask, 0, 0, 0);
  set_title(TextSpec{0, "Swath Control Setup", nullptr});
  // One parameter carries both the mode and the item to open. shown_swath() depends on this flag,
  // so it is set ahead of the update below.
  crop_mode_ = side_param2() == kCropMode;
  offset_choice_ = -1;
  update(data, 1);
  // A negative parameter means no particular item and opens item 0.
  select_item(side_param2() == kCustomEntry ? kCustomEntry : std::max(0, side_param2()), -1, 1);
}

void ConfigSwathCoverageScreen::update(GuiData, int first) {
  const Swath& swath = shown_swath();
  offset_ = swath.coverage_offset();
  int pattern = swath.coverage_pattern();
  // A crop's pattern as it holds on this planter's sections: its single rows
  // split 50/50 where a section has several rows, any of its patterns single
  // rows where each row has a section of its own.
  if (crop_mode_) {
    const PlanterConfig& current = config();
    pattern = veltrin::config::coverage_pattern_for_sections(
        swath.coverage_pattern(), current.planter().num_rows(),
        veltrin::config::row_values(current.swath_control().row_swath_section()));
  }
  const int choice = offset_choice_of(offset_);
  // The preview depends on the choice and pattern alone, so a custom offset going from 75 to 80
  // needs no repaint. On a change the old picture is released and draw() loads the new one.
  if (choice != offset_choice_ || pattern != pattern_ || first == 1) {
    offset_choice_ = choice;
    pattern_ = pattern;
    if (view_picture_ != nullptr) cairo_surface_destroy(view_picture_);
    view_picture_ = nullptr;
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  }
  update_enter_label();
}

void ConfigSwathCoverageScreen::update_enter_label() { update_nav_buttons(); }

int ConfigSwathCoverageScreen::scroll(int, int) { return 0; }

void ConfigSwathCoverageScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  // Every item but the custom entry closes the editor, which lets draw() show the buttons and the
  // preview.
  if (item != kCustomEntry) {
    editor.open(item == kCropMode ? kCropMode : 0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  editor.open(kCustomEntry, selection_mode::kNumberPad,
              TextSpec{0, "Custom Swath Control Offset (Rows)", nullptr}.translated(), -1, -1);
  char text[32];
  // Stored hundredths are shown as rows, so 75 appears as 0.75.
  std::snprintf(text, sizeof text, "%.02f", offset_ / 100.0);
  editor.set_edit_text(-1, text);
  update_enter_label();
}

// The active crop, found by its type and name, is written first even outside crop mode, so that
// crop and planter hold the same offset. If the crop's edit is refused, the planter's settings are
// left alone and the refusal is returned.
EditResult ConfigSwathCoverageScreen::write_offset(uint32_t offset) {
  EditResult result;
  const PlanterConfig& current = config();
  const auto value = static_cast<int16_t>(offset);
  if (coverage_has_crop(current)) {
    const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(current);
    const ValidationResult verdict = veltrin::config::set_crop_swath_control_coverage_offset(
        setup_change_set(), crop.ryzel().type(), crop.ryzel().name(), value);
    if (edit_outcome(verdict, 1, &result) != 0 || !writes_main()) return result;
  }
  edit_outcome(veltrin::config::set_swath_control_coverage_offset(setup_change_set(), value), 1, &result);
  return result;
}

// Follows the same order as write_offset(): a refused crop edit stops before the planter's own
// pattern is touched.
EditResult ConfigSwathCoverageScreen::write_pattern(int pattern) {
  EditResult result;
  const PlanterConfig& current = config();
  const auto value = static_cast<Swath::CoveragePattern>(pattern);
  if (coverage_has_crop(current)) {
    const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(current);
    const ValidationResult verdict = veltrin::config::set_crop_swath_control_coverage_pattern(
        setup_change_set(), crop.ryzel().type(), crop.ryzel().name(), value);
    if (edit_outcome(verdict, 1, &result) != 0 || !writes_main()) return result;
  }
  edit_outcome(veltrin::config::set_swath_control_coverage_pattern(setup_change_set(), value), 1, &result);
  return result;
}

int ConfigSwathCoverageScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                            EditResult* result) {
  if (item == kCustomEntry || button_index < 0) return item;
  // Buttons before the custom one index the preset table directly.
  if (button_index < kCustomButton) {
    *result = write_offset(kCoverageOffsets[button_index]);
    return item;
  }
  // Writes nothing yet; the returned item leads to the number pad, and apply_value() does the
  // write.
  if (button_index == kCustomButton) return kCustomEntry;
  // With single rows the pattern buttons do nothing, matching the grey cover draw() puts over
  // them. Otherwise the first pattern button gives pattern 1, the next 2 and the last 3.
  if (pattern_ != Swath::COVERAGE_PATTERN_SINGLE_ROWS) {
    *result = write_pattern(button_index - kFirstPatternButton + 1);
  }
  return item;
}

int ConfigSwathCoverageScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item != kCustomEntry) return item;
  // Typed in rows, stored in hundredths of a row.
  const veltrin::config::TypedValue<uint32_t> typed = veltrin::config::typed_value(
      veltrin::config::PlanterConfig_CTSwathControl_coverage_offset_limits(), text != nullptr ? text : "");
  // Text that fails the limits is reported through the result and keeps the number pad open, with
  // nothing written. An accepted 0.75 goes on as 75.
  if (!typed.verdict.ok) {
    result->ok = false;
    result->message = typed.verdict.message;
    return item;
  }
  *result = write_offset(typed.stored);
  // Success returns to the item the screen shows its buttons under, which differs in crop mode; a
  // refused write stays on the entry.
  return result->ok ? (crop_mode_ ? kCropMode : 0) : item;
}

// Within a wizard the crop item hands control to the wizard's next step. Otherwise a nonzero item
// drops back to item 0, unless the first side parameter is 1, in which case the window closes
// directly.
void ConfigSwathCoverageScreen::leave_item() {
  const int item = selection_window().active_item();
  if (item == kCropMode) {
    if (WizardHook* wizard = current_wizard()) {
      wizard->next_step(0);
      return;
    }
  }
  if (side_param1() != 1 && item != 0) {
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

void ConfigSwathCoverageScreen::browse_enter() { leave_item(); }

void ConfigSwathCoverageScreen::back() {
  if (selection_window().active_item() == 0) {
    show_previous_window(1);
    return;
  }
  leave_item();
}

// On failure cairo returns a surface in an error state rather than null, so the status must be
// checked and that surface still released. A non-null result belongs to the caller.
cairo_surface_t* ConfigSwathCoverageScreen::load(const char* path) const {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}

void ConfigSwathCoverageScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kCoverageBackground, 0);
  // While the number pad is open it replaces the buttons, captions and preview, so drawing stops
  // after the frame.
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
    draw_frame(cr);
    return;
  }
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  if (!options_loaded_) {
    // Set before loading so the option pictures are tried once; one that fails stays null and is
    // skipped in later draws.
    options_loaded_ = true;
    for (int b = 0; b < kButtons; ++b) option_pictures_[static_cast<std::size_t>(b)] = load(kCoverageOptionPaths[b]);
  }
  for (int b = 0; b < kButtons; ++b) {
    cairo_surface_t* surface = option_pictures_[static_cast<std::size_t>(b)];
    if (surface == nullptr) continue;
    const Rect& rect = button(b).rect();
    cairo_save(cr);
    cairo_set_source_surface(cr, surface, rect.x + 4, rect.y + 4);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  if (pattern_ != Swath::COVERAGE_PATTERN_SINGLE_ROWS) {
    const int b = kFirstPatternButton + pattern_ - 1;
    // The pattern comes from the configuration, so the index is checked before it selects a
    // button.
    if (b >= kFirstPatternButton && b < kButtons) outline(cr, button(b).rect());
  } else {
    // A half-transparent grey over the pattern buttons shows that they cannot be used with single
    // rows.
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.6);
    for (int b = kFirstPatternButton; b < kButtons; ++b) {
      const Rect& rect = button(b).rect();
      cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
    }
    cairo_fill(cr);
    cairo_restore(cr);
  }
  if (offset_choice_ >= 0 && offset_choice_ <= kCoverageCustom) outline(cr, button(offset_choice_).rect());
  const int shown_view = view();
  // Loaded on the first draw after update() dropped the old picture. If loading fails the pointer
  // stays null, and the next draw tries again.
  if (view_picture_ == nullptr) {
    char path[64];
    std::snprintf(path, sizeof path, "./images/SwathCoverageView%d.png", shown_view);
    view_picture_ = load(path);
  }
  if (view_picture_ != nullptr) {
    cairo_save(cr);
    cairo_set_source_surface(cr, view_picture_, kCoverageViewX, kCoverageViewY);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // Views 1, 5 and 9 are pattern 0 of each block, the single row pictures. They get 8 boxes of 30,
  // the others 4 boxes of 60, so the strip is 240 wide either way and stays aligned with the
  // preview.
  const bool single_rows = shown_view == 1 || shown_view == 5 || shown_view == 9;
  const int count = single_rows ? 8 : 4;
  const int width = single_rows ? 30 : 60;
  for (int i = 0; i < count; ++i) {
    const Rect box{kCoverageBoxesX + i * width, kCoverageBoxesY, width, kCoverageBoxHeight};
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    // Keeps the path so that the stroke below can outline the same box.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    char number[16];
    std::snprintf(number, sizeof number, "%d", i + 1);
    cairo_text_extents_t extents;
    cairo_set_font_size(cr, 14);
    cairo_text_extents(cr, number, &extents);
    // Cairo places text by its baseline, so half the text height is added to the box's middle to
    // centre the number vertically.
    cairo_move_to(cr, box.x + (box.w - extents.width) / 2, box.y + box.h / 2.0 + extents.height / 2);
    cairo_show_text(cr, number);
    cairo_restore(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
