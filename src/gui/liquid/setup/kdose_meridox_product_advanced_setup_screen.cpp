/*
 * Draws a fertility settings page whose single setting stays hidden until Down has been pressed
 * often enough, then lets the operator switch kdose_no_seed_mode through a two-row list.
 * show_screen zeroes the press count and runs update, browse_down counts, and update derives the
 * button's style from unlocked(). open_editor fills the list and apply_choice stores the picked
 * row in a change set. Leaving by Enter, Back or Home zeroes the count again, so each visit starts
 * locked.
 */
#include "gui/liquid/setup/kdose_meridox_product_advanced_setup_screen.h"

#include <gtk/gtk.h>

#include <utility>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_edits.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using Meridox190 = KDoseMeridoxProductAdvancedSetupScreen;

constexpr uint32_t kMeridox190Mask0 = 0x1C00;
constexpr uint32_t kMeridox190Mask3 = 0x2;
constexpr int kMeridox190Style = 10;
constexpr int kMeridox190ValueLayout = 1;
constexpr Rect kMeridox190PageBackground{1, 97, 538, 382};

// Places index in a four-column grid with a pitch of 135 by 107, so kNoSeedButton, 12, lands in
// column 0 of row 3 at x 0, y 321. The tiles are 133 by 106, which leaves thin gaps. The other
// entries carry no text and no editor item.
SettingButtonDescriptor meridox190_button(int32_t index) {
  const Rect rect{(index % 4) * 135, (index / 4) * 107, 133, 106};
  if (index != Meridox190::kNoSeedButton) {
    return {index, kMeridox190Style, rect, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
  }
  return {index,
          kMeridox190Style,
          rect,
          TextSpec{0, "kDose No\nSeed Mode", nullptr},
          TextArg(),
          kMeridox190ValueLayout,
          {},
          -1,
          Meridox190::kNoSeedList,
          -1,
          nullptr,
          0};
}

// Expands one meridox190_button call per index, so the table length follows kButtons and entry i
// describes button i.
template <std::size_t... I>
std::array<SettingButtonDescriptor, sizeof...(I)> meridox190_buttons(std::index_sequence<I...>) {
  return {meridox190_button(static_cast<int32_t>(I))...};
}

const std::array<SettingButtonDescriptor, Meridox190::kButtons> kMeridox190Buttons =
    meridox190_buttons(std::make_index_sequence<Meridox190::kButtons>());

}  // namespace

KDoseMeridoxProductAdvancedSetupScreen::KDoseMeridoxProductAdvancedSetupScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kFirst) {
  set_setting_buttons(kMeridox190Buttons.data(), buttons_.data(), kButtons);
}

KDoseMeridoxProductAdvancedSetupScreen::~KDoseMeridoxProductAdvancedSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

bool KDoseMeridoxProductAdvancedSetupScreen::unlocked() const { return down_count_ >= kServiceChainDownReleases; }

void KDoseMeridoxProductAdvancedSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  down_count_ = 0;
  show_product_screen(data, widget, true);
  set_title(TextArg(kdose_product_title(config(), product_index(), " Advanced Setup (").c_str()));
  if (data) data->register_subscriber(this, window_id(), kMeridox190Mask0, 0, 0, kMeridox190Mask3);
  update(data, 1);
}

void KDoseMeridoxProductAdvancedSetupScreen::update(GuiData data, int first) {
  refresh(data);
  GtkWidget* widget = drawing_area();
  SettingButton& no_seed = button(kNoSeedButton);
  no_seed.set_style(widget, unlocked() ? kMeridox190Style : kHiddenButtonStyle, 0);
  no_seed.value_box().set_text(
      widget, TextSpec{0, config().fertility().kdose_no_seed_mode() ? "Enabled" : "Disabled", nullptr});
  if (first != 0 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void KDoseMeridoxProductAdvancedSetupScreen::draw(cairo_t* cr) {
  const bool editing = selection_window().is_open();
  draw_button(cr, editing ? kConfigContent : kMeridox190PageBackground, kMeridox190Style, 0);
  draw_frame(cr);
  if (editing) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_text_boxes(cr);
}

// The page has no Up or Down target, so both labels are blanked after update_nav_buttons has run;
// Down still counts presses without showing it.
void KDoseMeridoxProductAdvancedSetupScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(), 1, 0);
  set_down_button(TextArg(), 1, 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseMeridoxProductAdvancedSetupScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  if (opened == kNoSeedList) {
    editor.open(kNoSeedList, selection_mode::kGrid, TextSpec{0, "kDose No\nSeed Mode", nullptr}.translated(), -1, -1);
    // Row order carries the meaning: row 0 is Disabled and row 1 is Enabled, and both select_row
    // below and the row == 1 test in apply_choice depend on it.
    for (const char* text : {"Disabled", "Enabled"}) {
      editor.add_item(editor.row_count(), TextSpec{0, text, nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                      kSelectionButtonColour, nullptr, 0);
    }
    editor.select_row(config().fertility().kdose_no_seed_mode() ? 1 : 0);
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

int KDoseMeridoxProductAdvancedSetupScreen::apply_choice(GdkEventButton*, int shown_item, int row, const char*, int,
                                                         EditResult* result) {
  // A negative row means nothing was picked; the item comes back unchanged and nothing is stored.
  if (shown_item != kNoSeedList || row < 0) return shown_item;
  return kdose_edit_outcome(veltrin::config::set_fertility_kdose_no_seed_mode(kdose_change_set(), row == 1), shown_item,
                            result);
}

int KDoseMeridoxProductAdvancedSetupScreen::apply_value(int, const char*, int, double, EditResult*) { return 0; }

void KDoseMeridoxProductAdvancedSetupScreen::browse_enter() {
  if (selection_window().active_item() != 0) return;
  down_count_ = 0;
  show_previous_window(1);
}

void KDoseMeridoxProductAdvancedSetupScreen::browse_down() {
  // Presses with an editor open don't count. The count stops at kServiceChainDownReleases, so the
  // update below runs just once per visit, on the press that unlocks the button.
  if (selection_window().active_item() != 0 || down_count_ >= kServiceChainDownReleases) return;
  ++down_count_;
  if (unlocked()) update(gui_data(), 1);
}

void KDoseMeridoxProductAdvancedSetupScreen::back() {
  const int open = selection_window().active_item();
  // An editor other than open_item() closes back to the page, unless kdose_wizard_moved_on returns
  // true. With no editor, or with open_item() itself showing, Back leaves the window.
  if (open != 0 && open != open_item()) {
    if (!kdose_wizard_moved_on(*this)) select_item(0, -1, 0);
    return;
  }
  down_count_ = 0;
  show_previous_window(1);
}

void KDoseMeridoxProductAdvancedSetupScreen::home() {
  kdose_home(*this);
  down_count_ = 0;
}

int KDoseMeridoxProductAdvancedSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
