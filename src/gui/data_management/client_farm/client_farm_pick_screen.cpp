#include "gui/data_management/client_farm/client_farm_pick_screen.h"

#include <gtk/gtk.h>

#include "config/cff/store/client_farm_field_store.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

constexpr int kPickNameLength = 30;
constexpr int kPickShownStyle = 10;
constexpr int kPickMoreStyle = 11;
constexpr int kPickCellText = 1;
constexpr int kPickYes = 1;
constexpr uint32_t kPickMask0 = 0x9000;
// The list leaves the top rows to the "Client" tile and the "More" button.
constexpr Rect kPickListRect{1, 51 + 146, 538, 428 - 146};

SettingButtonDescriptor pick_button(int32_t index, const char* label, Rect rect, int32_t style, int32_t layout) {
  return {index, style, rect, TextSpec{0, label, nullptr}, TextArg(), layout, {}, -1, -1, -1, nullptr, 0};
}

}  // namespace

ClientFarmPickScreen::ClientFarmPickScreen(int32_t window_id, const ClientFarmKind& kind, bool with_client_tile)
    : ConfigScreen(window_id), kind_(kind), with_client_tile_(with_client_tile) {
  const std::array<SettingButtonDescriptor, 2> rows = {{
      pick_button(kMoreButton, "More", {454, 105, 70, 40}, kPickMoreStyle, 0),
      pick_button(kClientTile, "Client", {0, 0, 178, 94}, kPickShownStyle, 1),
  }};
  set_setting_buttons(rows.data(), buttons_.data(), with_client_tile ? 2 : 1);
}

ClientFarmPickScreen::~ClientFarmPickScreen() {
  if (GuiData model = data()) model->unregister_subscriber(this);
}

const veltrin::protobuf::ClientFarmFieldSingleConfig& ClientFarmPickScreen::selection() const {
  const GuiData model = data();
  return model ? model->cff_selection() : veltrin::protobuf::ClientFarmFieldSingleConfig::default_instance();
}

int ClientFarmPickScreen::mode() const { return selection_window().active_item(); }

bool ClientFarmPickScreen::picking_for_move() const { return window_id() == 55 || window_id() == 54; }

int ClientFarmPickScreen::client_window() const { return picking_for_move() ? 55 : 51; }

void ClientFarmPickScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, picking_for_move() ? kind_.move_title : kind_.setup_title, nullptr});
  if (data) data->register_subscriber(this, window_id(), kPickMask0, 0, 0, 0);
  if (!check_selection()) return;
  if (mode() != kListMode) select_item(kListMode, -1, 1);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
}

void ClientFarmPickScreen::update(GuiData, int first) {
  if (!check_selection()) return;
  if (with_client_tile_)
    button(kClientTile).value_box().set_text(drawing_area(), TextArg(selection().client().name().c_str()));
  // The list is filled anew from the selection that came back.
  if (mode() == kClosedMode || mode() == kListMode) select_item(kListMode, -1, 1);
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ClientFarmPickScreen::add_row(const std::string& name, bool cursor) {
  SelectionWindow& editor = selection_window();
  editor.add_item(0, name.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  if (cursor) editor.select_last();
}

void ClientFarmPickScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), item == kListMode ? kPickListRect : kEditorRect);
  switch (item) {
    case kListMode:
      editor.open(kListMode, selection_mode::kGrid, TextSpec{0, kind_.list_title, nullptr}.translated(), -1, -1);
      fill_list();
      break;
    case kNewNameMode:
    case kRenameMode:
      editor.open(item, selection_mode::kKeyboard,
                  TextSpec{0, item == kNewNameMode ? kind_.new_title : kind_.edit_title, nullptr}.translated(), -1, -1);
      editor.set_edit_text(kPickNameLength, item == kNewNameMode ? "" : current_name().c_str());
      break;
    default:
      editor.open(kClosedMode, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // The list's pages are known once it is drawn.
  button(kMoreButton).set_style(drawing_area(), kHiddenButtonStyle, 0);
  update_enter_label();
}

void ClientFarmPickScreen::update_enter_label() {
  SelectionWindow& editor = selection_window();
  update_nav_buttons();
  if (mode() != kListMode) return;
  set_enter_button(kPickCellText, 0, TextSpec{0, "Create\nNew", nullptr});
  set_up_button(TextSpec{0, kind_.edit_label, nullptr}, kPickCellText, 0);
  set_down_button(TextSpec{0, kind_.delete_label, nullptr}, kPickCellText, 0);
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ClientFarmPickScreen::page_more() {
  SelectionWindow& editor = selection_window();
  if (editor.can_scroll_down()) {
    editor.scroll(true, true);
  } else {
    while (editor.can_scroll_up()) editor.scroll(false, true);
  }
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

int ClientFarmPickScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index, EditResult*) {
  if (button_index == kMoreButton) {
    page_more();
    return item;
  }
  if (button_index == kClientTile && with_client_tile_) {
    show_window(client_window(), 0, 0, 1, -1);
    return item;
  }
  if (row < 0) return item;
  if (item != kListMode) return kClosedMode;
  return pick(selection_window().text_at(row, 0)) ? kClosedMode : kListMode;
}

int ClientFarmPickScreen::apply_value(int item, const char* text, int, double, EditResult*) {
  const std::string entered = text;
  if (item == kNewNameMode) {
    const std::string uuid = selection().field().uuid();
    // A new entry changes no selection: the unchanged one is published again
    // so the list refills with it.
    submit_field_store_operation(create_operation(entered), [uuid](int32_t result) {
      if (result == 1) FieldConfig::set_current_field_locked(uuid.empty() ? nullptr : &uuid);
    });
    return kListMode;
  }
  if (item == kRenameMode) {
    submit_field_store_operation(rename_operation(current_name(), entered));
    return kListMode;
  }
  return item;
}

void ClientFarmPickScreen::show_notice(const char* text) { post_field_notice(TextSpec{0, text, nullptr}.translated()); }

void ClientFarmPickScreen::browse_enter() {
  if (mode() == kListMode) {
    select_item(kNewNameMode, -1, 0);
  } else {
    show_previous_window(1);
  }
}

void ClientFarmPickScreen::browse_up() {
  if (mode() != kListMode) return;
  if (current_name().empty()) {
    show_notice(kind_.missing_for_edit);
    return;
  }
  select_item(kRenameMode, -1, 0);
}

void ClientFarmPickScreen::browse_down() {
  if (mode() != kListMode) return;
  const std::string name = current_name();
  if (name.empty()) {
    show_notice(kind_.missing_for_delete);
    return;
  }
  Popup popup;
  popup.set_text_printf(TextSpec{0, kind_.delete_question, nullptr}, name.c_str());
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(kDeleteTag);
  popup.post();
}

void ClientFarmPickScreen::on_popup_answer(int tag, int button) {
  if (tag != kDeleteTag || button != kPickYes) return;
  const std::string failed = TextSpec{0, kind_.delete_failed, nullptr}.translated();
  submit_field_store_operation(remove_operation(current_name()), [failed](int32_t result) {
    if (result != 1) post_field_notice(failed);
  });
}

void ClientFarmPickScreen::back() {
  if (mode() == kNewNameMode || mode() == kRenameMode) {
    select_item(kListMode, -1, 0);
    return;
  }
  show_previous_window(1);
}

int ClientFarmPickScreen::scroll(int, int) { return 0; }

void ClientFarmPickScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kPickShownStyle, 0);
  SelectionWindow& editor = selection_window();
  if (editor.is_open() && editor.draw(cr)) update_enter_label();
  if (mode() == kListMode) {
    const bool pages = editor.can_scroll_down() || editor.can_scroll_up();
    button(kMoreButton).set_style(drawing_area(), pages ? kPickMoreStyle : kHiddenButtonStyle, 0);
  }
  if (mode() == kClosedMode || mode() == kListMode) {
    picture_.draw(cr);
  }
  if (mode() != kNewNameMode && mode() != kRenameMode) draw_setting_buttons(cr);
  draw_frame(cr);
}

}  // namespace Gui
