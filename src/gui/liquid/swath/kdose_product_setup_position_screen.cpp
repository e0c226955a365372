/*
 * Edits how far a product is applied ahead of or behind the seed exit, held as one signed number
 * of inches but shown as a positive distance plus a choice of side. open_editor() splits the
 * stored value into ahead_ and the typed text, apply_choice() changes only ahead_, and
 * apply_value() joins the two again and writes them through the change set. Until that last step
 * the chosen side exists only in this screen.
 */
#include "gui/liquid/swath/kdose_product_setup_position_screen.h"

#include <gtk/gtk.h>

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

using Position = KDoseProductSetupPositionScreen;

// These are the same three bits as the hub's kHubMask0: 0x400, 0x800 and 0x1000.
constexpr uint32_t kPositionMask = 0x1C00;
constexpr int kPositionBackground = 10;
constexpr int kPositionButtonStyle = 11;
// The whole digit pad (four rows of 76 pixels) below the picture, left of
// the buttons; the typed distance shows in text box 1, beside the unit.
constexpr Rect kPositionKeypadRect{1, 175, 242, 304};
constexpr double kPositionPictureX = 124;
constexpr double kPositionPictureY = 56;
constexpr const char* kPositionPicture = "./images/LiquidExit.png";
constexpr RgbColor kPositionLabelGrey{0.878, 0.878, 0.878};
constexpr RgbColor kPositionChosen{1, 1, 0};
constexpr RgbColor kPositionWhite{1, 1, 1};

SettingButtonDescriptor position_button(int32_t index, Rect rect, const char* label) {
  return {index,     kPositionButtonStyle,
          rect,      TextSpec{0, label, nullptr},
          TextArg(), kLabelOnlyLayout,
          {},        -1,
          -1,        -1,
          nullptr,   0};
}

const std::array<SettingButtonDescriptor, Position::kButtons> kPositionButtons = {{
    position_button(0, {269, 257, 108, 86}, "In front of\nSeed Exit (A)"),
    position_button(1, {404, 257, 108, 86}, "Behind\nSeed Exit (B)"),
}};

// The lower two boxes share the x positions and width of the buttons above them. Those buttons end
// at y = 257 + 86 = 343, which leaves a gap before the boxes at 364.
const std::array<TextBoxDescriptor, Position::kBoxes> kPositionBoxes = {{
    {0, TextArg(), {242, 107, 296, 150}, kAlignCentre, 18, 16, 0, 0, kPositionLabelGrey, kPositionWhite, {}},
    {1, TextArg(), {269, 364, 108, 43}, kAlignCentre, 20, 20, 0, 1, kPositionWhite, kBlack, {}},
    {2, TextArg(), {404, 364, 108, 43}, kAlignCentre, 20, 20, 0, 0, kPositionLabelGrey, kPositionWhite, {}},
}};

}  // namespace

KDoseProductSetupPositionScreen::KDoseProductSetupPositionScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kFirstClamped), text_box_rows_(kPositionBoxes) {
  // The base class is handed pointers into this object's own arrays, so the tables and widgets
  // must stay members that live as long as the screen.
  set_setting_buttons(kPositionButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kBoxes);
}

KDoseProductSetupPositionScreen::~KDoseProductSetupPositionScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  // The screen owns the picture surface. The pointer is null when drawing never loaded it or
  // loading failed.
  if (picture_ != nullptr) cairo_surface_destroy(picture_);
}

void KDoseProductSetupPositionScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_product_screen(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kPositionMask, 0, 0, 0);
  // The screen has a single value to edit, so the distance entry is selected at once instead of
  // waiting for a press.
  if (selection_window().active_item() != kDistanceEntry) select_item(kDistanceEntry, -1, 1);
  if (drawing_area() != nullptr) {
    gtk_widget_queue_draw(drawing_area());
    gtk_widget_grab_focus(drawing_area());
  }
  update_enter_label();
}

void KDoseProductSetupPositionScreen::update(GuiData data, int first) {
  refresh(data);
  // The refresh comes before the title, which is built from config() and product_index(). The
  // temporary string lasts until set_title() returns.
  set_title(TextArg(kdose_product_title(config(), product_index(), " Position Setup (").c_str()));
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseProductSetupPositionScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kPositionBackground, 0);
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_setting_buttons(cr);
  if (!picture_loaded_) {
    // Set before the attempt, so a missing or unreadable image is tried once and not on every
    // redraw.
    picture_loaded_ = true;
    picture_ = cairo_image_surface_create_from_png(kPositionPicture);
    // Cairo reports a failed load through the surface's status and not with a null pointer. The
    // error surface is released and replaced by null, which the test below and the destructor take
    // to mean no picture.
    if (cairo_surface_status(picture_) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(picture_);
      picture_ = nullptr;
    }
  }
  if (picture_ != nullptr) {
    // Save and restore keep the picture from remaining the paint source for the text boxes and
    // frame drawn next.
    cairo_save(cr);
    cairo_set_source_surface(cr, picture_, kPositionPictureX, kPositionPictureY);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  draw_text_boxes(cr);
  draw_frame(cr);
}

// Recolours both labels together, since picking one side must also clear the other. The chosen
// side turns yellow and the other white, and only the two button areas are queued for redraw.
void KDoseProductSetupPositionScreen::colour_labels() {
  button(kAheadButton).label_box().set_colors(kPositionLabelGrey, ahead_ ? kPositionChosen : kPositionWhite);
  button(kBehindButton).label_box().set_colors(kPositionLabelGrey, ahead_ ? kPositionWhite : kPositionChosen);
  queue_redraw(button(kAheadButton).rect());
  queue_redraw(button(kBehindButton).rect());
}

void KDoseProductSetupPositionScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(), 1, 0);
  set_down_button(TextArg(), 1, 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseProductSetupPositionScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  GtkWidget* widget = drawing_area();
  // Any other item leaves the editor closed, because the distance is the only thing edited here.
  if (opened != kDistanceEntry) {
    editor.init(window_id(), widget, kEditorRect);
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  editor.init(window_id(), widget, kPositionKeypadRect);
  editor.open(kDistanceEntry, selection_mode::kDigitPad, nullptr, -1, -1);
  editor.set_edit_box(&text_box(kTypedBox));
  text_box(0).set_text(widget,
                       TextSpec{0,
                                "Select the application position\nby selecting the box below,\nthen enter the "
                                "distance from\nthe liquid exit point to center\nof the lowered seed exit point",
                                nullptr});
  const float stored_position = product_exists() ? product().application_position() : 0.0f;
  // The sign carries the side: above 0 is in front of the seed exit. A stored 0, or a product that
  // does not exist, therefore opens with "Behind" marked. Reopening the editor also drops a side
  // that was picked but not entered.
  ahead_ = stored_position > 0.0f;
  char text[32];
  // The sign is removed because the buttons show it. In inches, a stored -3.0 appears as 3.0 with
  // "Behind" marked.
  std::snprintf(text, sizeof text, "%.1f", shown(std::fabs(stored_position), kKDoseCentimetresPerInch));
  editor.set_edit_text(-1, text);
  text_box(kUnitBox).set_text(widget, TextSpec{0, metric() ? "cm" : "inches", nullptr});
  for (SettingButton& b : buttons_) b.set_style(widget, kPositionButtonStyle, 0);
  colour_labels();
}

int KDoseProductSetupPositionScreen::apply_choice(GdkEventButton*, int shown_item, int row, const char*,
                                                  int button_index, EditResult*) {
  // A negative row means the press was on a button and not in a list. Nothing is stored yet; the
  // new side takes effect when the distance is entered.
  if (row < 0 && (button_index == kAheadButton || button_index == kBehindButton)) {
    ahead_ = button_index == kAheadButton;
    colour_labels();
  }
  return shown_item;
}

int KDoseProductSetupPositionScreen::apply_value(int shown_item, const char* text, int, double, EditResult* result) {
  if (shown_item != kDistanceEntry) return shown_item;
  bool ok = false;
  const double typed = veltrin::config::parse_double(text != nullptr ? text : "", &ok);
  const auto& limits = veltrin::config::PlanterConfig_Fertility_CTProduct_application_position_limits();
  // Null or empty text goes through the parser like any other input, and infinities and NaN are
  // refused even if they parse. The limits object supplies only the message here; the setter's
  // verdict is handled further down.
  if (!ok || !std::isfinite(typed)) {
    result->ok = false;
    result->message = limits.not_a_number_text();
    return shown_item;
  }
  // Converts to inches first and then applies the side. With inches shown, 2.5 and "Behind" give
  // -2.5, while 2.5 and "In front of" give 2.5.
  const double inches = stored(typed, kKDoseCentimetresPerInch) * (ahead_ ? 1.0 : -1.0);
  const veltrin::config::ValidationResult verdict = veltrin::config::set_fertility_product_application_position(
      kdose_change_set(), static_cast<unsigned>(product_index()), static_cast<float>(inches));
  // A nonzero outcome keeps the screen open with the details in result. Only an accepted edit goes
  // on to return to the previous window.
  if (kdose_edit_outcome(verdict, shown_item, result) != 0) return shown_item;
  show_previous_window(1);
  return shown_item;
}

// Leaves without calling the setter, so a typed distance or changed side that was not entered is
// dropped.
void KDoseProductSetupPositionScreen::back() { show_previous_window(1); }

int KDoseProductSetupPositionScreen::scroll(int, int) { return 0; }

}  // namespace Gui
