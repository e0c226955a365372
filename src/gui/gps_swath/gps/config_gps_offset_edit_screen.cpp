/*
 * Edits one signed lateral offset as an unsigned number plus a side. Opening an item splits the
 * stored y into a magnitude for the digit pad and negative_, which Flip toggles and which also
 * picks the picture. On entry the number is checked against the limits, gets its sign back and
 * goes to write_offset, which updates the active crop's planter, the planter section or both. A
 * planter with a custom table is first asked about by popup, with the value parked in pending_y_
 * until the answer arrives.
 */
#include "gui/gps_swath/gps/config_gps_offset_edit_screen.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/edits/crops/crop_planter_edits.h"
#include "config/edits/planter/gps_tractor_edits.h"
#include "config/edits/planter/planter_edits.h"
#include "config/limits/offset_limits.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Planter = veltrin::config::PlanterConfig_Planter;
using OffsetScreen = ConfigGPSOffsetEditScreen;

// Goes in as the first mask word at registration; the two bits together make 0xC00.
constexpr uint32_t kOffsetEditMask = 0x400 | 0x800;
constexpr int kOffsetEditBackground = 10;
constexpr Rect kOffsetPictureArea{271, 56, 260, 220};
constexpr Rect kOffsetEntryRect{1, 151, 260, 328};
constexpr const char* kOffsetApplyFailed = "Error while applying the new off center distance";
// The order must match the index built in picture(): exit 1 positive, exit 1 negative, exit 2
// positive, exit 2 negative.
constexpr const char* kOffsetPicturePaths[] = {
    "./images/PlanterGPSCenterOffset1.png", "./images/PlanterGPSCenterOffset1Negative.png",
    "./images/PlanterGPSCenterOffset2.png", "./images/PlanterGPSCenterOffset2Negative.png"};

const SettingButtonDescriptor kOffsetFlipButton = {
    0, 11, {105, 20, 60, 60}, TextSpec{0, "Flip", nullptr}, TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};

const std::array<TextBoxDescriptor, OffsetScreen::kTextBoxes> kOffsetEditBoxes = {{
    {0, TextArg(), {270, 230, 260, 65}, kAlignCentre, 18, 16, 0, 0, kBlack, kWhite, {}},
    {1, TextArg(), {350, 295, 100, 32}, kAlignCentre, 20, 20, 0, 1, kBoxGrey, kBlack, {}},
    {2, TextArg(), {270, 330, 260, 90}, kAlignCentre, 18, 16, 0, 0, kBlack, kWhite, {}},
}};

// A range test, so the four item numbers must stay contiguous; 0, used when nothing is selected,
// falls outside.
bool is_offset_item(int item) { return item >= OffsetScreen::kExit1Item && item <= OffsetScreen::kCropExit2Item; }
bool edits_exit1(int item) { return item == OffsetScreen::kExit1Item || item == OffsetScreen::kCropExit1Item; }
bool edits_crop(int item) { return item == OffsetScreen::kCropExit1Item || item == OffsetScreen::kCropExit2Item; }

// Must hold before active_crop() is asked for anything here. With an empty crop list even index 0
// fails, since 0 < 0 is false.
bool offset_has_crop(const PlanterConfig& config) {
  return static_cast<int64_t>(config.crop_active_index()) < config.crop_size();
}

const veltrin::config::PlanterConfig_Offset& exit_offset(const Planter& planter, int item) {
  return edits_exit1(item) ? planter.exit1_offset() : planter.exit2_offset();
}

}  // namespace

ConfigGPSOffsetEditScreen::ConfigGPSOffsetEditScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kOffsetEditBoxes) {
  set_setting_buttons(&kOffsetFlipButton, &flip_, 1);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
}

ConfigGPSOffsetEditScreen::~ConfigGPSOffsetEditScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigGPSOffsetEditScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// A crop item falls back to the planter section when there is no crop to read, so callers get a
// valid reference either way.
const Planter& ConfigGPSOffsetEditScreen::edited_planter(int item) const {
  const PlanterConfig& current = config();
  if (edits_crop(item) && offset_has_crop(current)) {
    return veltrin::config::active_crop(current).planter_config().planter();
  }
  return current.planter();
}

// Units are read before the rest is set up because open_editor chooses its label and number format
// from metric_. The closing update call fills the screen without waiting for a change notice.
void ConfigGPSOffsetEditScreen::show_screen(GuiData data, GtkWidget* widget) {
  if (data) metric_ = data->display_config().display_units == 1;
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "GPS Setup - Planter", nullptr});
  if (data) data->register_subscriber(this, window_id(), kOffsetEditMask, 0, 0, 0);
  update(data, 0);
}

// Leaves the typed text and negative_ alone, so a configuration change that arrives during entry
// does not disturb it. The remembered frame and hitch types limit the explicit redraw to real
// changes.
void ConfigGPSOffsetEditScreen::update(GuiData data, int) {
  if (data) metric_ = data->display_config().display_units == 1;
  const PlanterConfig& current = config();
  const int frame = current.planter().frame_type();
  const int hitch = current.tractor().hitch_type();
  if ((frame != frame_type_ || hitch != hitch_type_) && drawing_area() != nullptr)
    gtk_widget_queue_draw(drawing_area());
  frame_type_ = frame;
  hitch_type_ = hitch;
  flip_.set_style(drawing_area(), 11, 0);
  for (TextBox& box : text_boxes_) box.set_hidden(false);
  update_enter_label();
}

void ConfigGPSOffsetEditScreen::update_enter_label() { update_nav_buttons(); }

int ConfigGPSOffsetEditScreen::scroll(int, int) { return 0; }

void ConfigGPSOffsetEditScreen::back() { show_previous_window(1); }

// Sets up the pad, then both captions, then the current value. Items outside 1 to 4 get the closed
// mode and leave the captions as they were.
void ConfigGPSOffsetEditScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (!is_offset_item(item)) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  editor.init(window_id(), drawing_area(), kOffsetEntryRect);
  editor.open(item, selection_mode::kDigitPad, nullptr, -1, -1);
  editor.set_edit_box(&text_box(kEntryBox));
  const bool exit1 = edits_exit1(item);
  text_box(kInstructionBox)
      .set_text(drawing_area(),
                TextSpec{0,
                         exit1 ? "Enter the distance between\nthe pivot point and the CENTER\nof the rows on the front "
                                 "frame"
                               : "Enter the distance between\nthe pivot point and the CENTER\nof the rows on the rear "
                                 "frame",
                         nullptr});
  const char* label = exit1 ? (metric_ ? "Offset\nDistance 1 (cm)" : "Offset\nDistance 1 (in)")
                            : (metric_ ? "Offset\nDistance 2 (cm)" : "Offset\nDistance 2 (in)");
  text_box(kLabelBox).set_text(drawing_area(), TextSpec{0, label, nullptr});
  // Splits the stored value: y = -12 sets negative_ to 1 and shows the magnitude 12, converted for
  // the units in use. Reloading the side here also drops a Flip that was never entered.
  const double y = exit_offset(edited_planter(item), item).y();
  negative_ = y < 0 ? 1 : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", shown_offset(std::fabs(y), metric_));
  editor.set_edit_text(-1, text);
  update_enter_label();
}

// Flip changes only the side held on screen and repaints the picture; the configuration stays as
// it is until apply_value runs.
int ConfigGPSOffsetEditScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                            EditResult*) {
  if (button_index == 0) {
    negative_ = negative_ == 1 ? 0 : 1;
    queue_redraw(kOffsetPictureArea);
  }
  return item;
}

// Crop first, then the planter section. Items 1 and 2 write both when a crop exists; items 3 and 4
// reach the planter section only if that crop is marked active. So item 3 on an inactive crop
// changes the crop alone.
EditResult ConfigGPSOffsetEditScreen::write_offset(int item, double y) {
  EditResult result;
  const PlanterConfig& current = config();
  const bool exit1 = edits_exit1(item);
  const auto stored_y = static_cast<float>(y);
  if (offset_has_crop(current)) {
    const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(current);
    // The setters take all three coordinates, so x and z are passed back unchanged and only y
    // moves.
    const veltrin::config::PlanterConfig_Offset& kept = exit_offset(crop.planter_config().planter(), item);
    const ValidationResult verdict =
        exit1 ? veltrin::config::set_crop_planter_exit1_offset(setup_change_set(), crop.ryzel().type(),
                                                               crop.ryzel().name(), kept.x(), stored_y, kept.z())
              : veltrin::config::set_crop_planter_exit2_offset(setup_change_set(), crop.ryzel().type(),
                                                               crop.ryzel().name(), kept.x(), stored_y, kept.z());
    // A refused crop write ends here, before the planter section is touched, and result carries
    // the reason to the caller.
    if (edit_outcome(verdict, item, &result) != 0) return result;
  }
  const bool crop_active = offset_has_crop(current) && veltrin::config::active_crop(current).active();
  if (edits_crop(item) && !crop_active) return result;
  const veltrin::config::PlanterConfig_Offset& kept = exit_offset(current.planter(), item);
  const ValidationResult verdict =
      exit1 ? veltrin::config::set_planter_exit1_offset(setup_change_set(), kept.x(), stored_y, kept.z())
            : veltrin::config::set_planter_exit2_offset(setup_change_set(), kept.x(), stored_y, kept.z());
  edit_outcome(verdict, item, &result);
  return result;
}

// Returns 0 once the value is written, and the item itself when the input is refused, the write
// fails or the popup question is still open.
int ConfigGPSOffsetEditScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (!is_offset_item(item)) return 0;
  // The limits depend on the exit only, so a crop item is held to the same range as its planter
  // counterpart.
  const veltrin::config::ValueLimits<float> limits = veltrin::config::offset_limits_in_inches(
      edits_exit1(item) ? veltrin::config::PlanterConfig_CTOffset_y_limits_exit1()
                        : veltrin::config::PlanterConfig_CTOffset_y_limits_exit2());
  const veltrin::config::TypedValue<float> typed = veltrin::config::typed_value(limits, text != nullptr ? text : "");
  if (!typed.verdict.ok) {
    result->ok = false;
    result->message = typed.verdict.message;
    return item;
  }
  double y = typed.stored;
  // The side comes from negative_: a stored 12 with Flip set becomes -12.
  if (negative_ == 1) y = -y;
  // Nothing is written on this path. The sign is already in pending_y_, so a later Flip cannot
  // alter the value being confirmed, and the tag records which exit the question was about.
  if (edited_planter(item).row_y_offset_custom_table()) {
    pending_y_ = y;
    Popup popup;
    popup.set_text(TextSpec{0, kCustomTableQuestion, nullptr});
    popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
    popup.set_screen_callback(edits_exit1(item) ? 0 : 1);
    popup.post();
    return item;
  }
  *result = write_offset(item, y);
  return result->ok ? 0 : item;
}

// Goes ahead only for button 1, and only if the item now selected belongs to the exit in the tag:
// 0 for exit 1, 1 for exit 2. Other answers leave the configuration unchanged.
void ConfigGPSOffsetEditScreen::on_popup_answer(int tag, int button) {
  const int item = selection_window().active_item();
  if (button != 1 || !is_offset_item(item) || tag != (edits_exit1(item) ? 0 : 1)) return;
  if (!write_offset(item, pending_y_).ok) {
    Popup popup;
    popup.set_text(TextSpec{0, kOffsetApplyFailed, nullptr});
    popup.post();
    return;
  }
  // Reached only after a good write; it clears the selection, as apply_value's return of 0 does on
  // the direct path.
  select_item(0, -1, 0);
}

// Planter and crop items share pictures: item 3 negative gives 0 + 1 = 1, item 4 positive gives 2
// + 0 = 2.
cairo_surface_t* ConfigGPSOffsetEditScreen::picture(int item, bool negative) {
  const std::size_t i = (edits_exit1(item) ? 0 : 2) + (negative ? 1 : 0);
  return pictures_.get(i, kOffsetPicturePaths[i]);
}

// Paints back to front, with the background first and the frame last, so a reordering would hide
// parts.
void ConfigGPSOffsetEditScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kOffsetEditBackground, 0);
  const int item = selection_window().active_item();
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  if (is_offset_item(item)) {
    if (cairo_surface_t* surface = picture(item, negative_ == 1)) {
      const int height = cairo_image_surface_get_height(surface);
      cairo_save(cr);
      // Centers the picture vertically, with its left edge fixed: a height of 200 starts at 56 +
      // (220 - 200) / 2 = 66. Dividing by 2.0 keeps the half pixel of odd differences.
      cairo_set_source_surface(cr, surface, kOffsetPictureArea.x,
                               kOffsetPictureArea.y + (kOffsetPictureArea.h - height) / 2.0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

}  // namespace Gui
