#include "gui/data_management/import_export/config_data_web_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "ConnectCommands.pb.h"
#include "companion/remote_display.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/section_commands.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"

namespace Gui {

namespace {

constexpr uint32_t kWebMask0 = 0x10;
constexpr int kWebTab = 4;
constexpr int kWebTileStyle = 10;
constexpr int kWebDisabledRow = 1;
constexpr Rect kWebPage{1, 97, 538, 382};
constexpr RgbColor kWebBoxText{1, 1, 1};
constexpr RgbColor kWebBoxBack{224 / 255.0, 224 / 255.0, 224 / 255.0};

// On the screen: the content area's origin is (1, 51).
constexpr std::array<SettingButtonDescriptor, 5> kWebTiles = {{
    {0, kWebTileStyle, {1, 97, 268, 126}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1,
     ConfigDataWebScreen::kSharingItem, -1, nullptr, 0},
    {1, kWebTileStyle, {271, 97, 268, 126}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1,
     ConfigDataWebScreen::kViewerItem, -1, nullptr, 0},
    // The pairing panel: the key's tile, then "New Key" and "Clear Key".
    {2, kWebTileStyle, {1, 225, 538, 126}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0},
    {3, kWebTileStyle, {1, 353, 268, 126}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0},
    {4, kWebTileStyle, {271, 353, 268, 126}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0},
}};

TextBoxDescriptor web_box(int32_t id, const char* text, int32_t x, int32_t y, int32_t height, int32_t font,
                          int32_t width = 268) {
  return {id, text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg(),
          {x, y, width, height}, kAlignCentre, font, 10, 0, 0, kWebBoxBack, kWebBoxText, {}};
}

void set_box_text(TextBox& box, GtkWidget* widget, const char* text) {
  const TextArg arg = TextSpec{0, text, nullptr};
  box.set_text(widget, arg);
}

}  // namespace

ConfigDataWebScreen::ConfigDataWebScreen(int32_t window_id)
    : ConfigScreen(window_id), pairing_([this] {
        if (data() && data()->window() == this->window_id()) refresh();
      }) {}

ConfigDataWebScreen::~ConfigDataWebScreen() {
  if (GuiData model = gui_data()) model->unregister_subscriber(this);
}

void ConfigDataWebScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_tab_bar(1, kWebTab);
  // The boxes first: they make the screen framed, whose buttons are placed
  // on the screen.
  std::array<TextBoxDescriptor, 10> rows = {{
      web_box(0, "Enable\nDisplay Sharing", 0, 56, 46, 18),
      web_box(1, "Allow another Display Unit to\nconnect to this Display Unit", 0, 112, 40, 14),
      web_box(2, nullptr, 0, 112, 40, 18),
      web_box(3, "Access\nRemote Display", 270, 56, 46, 18),
      web_box(4, "Connect to another\nDisplay Unit", 270, 112, 40, 14),
      web_box(5, nullptr, 270, 112, 40, 18),
      web_box(6, "Companion App Pairing Key", 0, 184, 30, 18, 538),
      web_box(kPairingKeyBox, nullptr, 0, 218, 64, 22, 538),
      web_box(8, "New Key", 0, 342, 46, 18),
      web_box(9, "Clear Key", 270, 342, 46, 18),
  }};
  set_text_boxes(rows.data(), boxes_.data(), static_cast<int>(rows.size()));
  set_setting_buttons(kWebTiles.data(), tiles_.data(), static_cast<int>(kWebTiles.size()));
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kWebMask0, 0, 0, 0);
  set_title(TextSpec{0, "Web Setup", nullptr});
  pairing_.show();
  update(data, 1);
}

void ConfigDataWebScreen::refresh() {
  GtkWidget* widget = drawing_area();
  const bool sharing = display_sharing_is_enabled();
  const bool viewing = remote_display_is_enabled();
  set_box_text(text_box(0), widget, sharing ? "Display Sharing\nEnabled" : "Enable\nDisplay Sharing");
  text_box(1).set_hidden(sharing);
  text_box(2).set_hidden(!sharing);
  if (sharing) text_box(2).set_text(widget, TextArg(remote_display_get_local_address().c_str()));
  set_box_text(text_box(3), widget, viewing ? "Accessing\nRemote Display" : "Access\nRemote Display");
  text_box(4).set_hidden(viewing);
  text_box(5).set_hidden(!viewing);
  if (viewing) text_box(5).set_text(widget, TextArg(remote_display_get_server_host().c_str()));
  const std::string key = pairing_.key_text();
  text_box(kPairingKeyBox).set_text(widget, TextArg(key.c_str()));
  if (widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigDataWebScreen::update(GuiData data, int first) {
  if (!data) return;
  refresh();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDataWebScreen::draw(cairo_t* cr) {
  SelectionWindow& editor = selection_window();
  if (editor.is_open()) {
    draw_button(cr, kEditorRect, kWebTileStyle, 0);
    if (editor.draw(cr)) update_enter_label();
  } else {
    draw_button(cr, kWebPage, kWebTileStyle, 0);
    draw_tab_bar(cr);
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

void ConfigDataWebScreen::update_enter_label() { update_nav_buttons(); }

void ConfigDataWebScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  if (item == kViewerItem || item == kSharingItem) {
    editor.open(item, selection_mode::kGrid,
                TextSpec{0, item == kViewerItem ? "Remote Viewer" : "Display Sharing", nullptr}.translated(), -1, -1);
    editor.add_item(translate("Enabled"));
    editor.add_item(translate("Disabled"));
    const bool on = item == kViewerItem ? remote_display_is_enabled() : display_sharing_is_enabled();
    editor.select_row(on ? 0 : kWebDisabledRow);
  } else if (item == kAddressItem) {
    editor.open(kAddressItem, selection_mode::kKeyboard,
                TextSpec{0, "Master Display Unit IP Address", nullptr}.translated(), -1, -1);
    editor.set_edit_text(kAddressLength, remote_display_get_server_host().c_str());
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    refresh();
  }
  update_enter_label();
}

int ConfigDataWebScreen::choose_sharing(int row, EditResult* result) {
  if (row == kWebDisabledRow) {
    if (display_sharing_is_enabled()) remote_display_request_stop();
    return 0;
  }
  if (remote_display_is_enabled()) {
    result->message = translate("Display sharing cannot be enabled while accessing another remote display.");
    return 0;
  }
  if (display_sharing_is_enabled()) return kSharingItem;
  if (start_remote_display(opt::sharing_port, nullptr) != 1) result->message = translate("Error starting the remote viewer.");
  return 0;
}

int ConfigDataWebScreen::choose_viewer(int row, EditResult* result) {
  if (row == kWebDisabledRow) {
    if (remote_display_is_enabled()) remote_display_request_stop();
    return 0;
  }
  if (display_sharing_is_enabled()) {
    result->message = translate("Display sharing must be disabled before you can access another remote display.");
    return 0;
  }
  if (remote_display_is_enabled()) {
    result->message = translate(
        "The remote viewer is already enabled.  Please disable remote viewing before connecting to a different "
        "Display Unit.");
    return kViewerItem;
  }
  return kAddressItem;
}

int ConfigDataWebScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                      EditResult* result) {
  if (item == 0 && button_index == kNewKeyTile) pairing_.new_key_pressed();
  if (item == 0 && button_index == kClearKeyTile) pairing_.clear_key_pressed();
  if (row < 0) return item;
  if (item == kSharingItem) return choose_sharing(row, result);
  if (item == kViewerItem) return choose_viewer(row, result);
  return item;
}

int ConfigDataWebScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item == kViewerItem || item == kSharingItem) return 0;
  if (item != kAddressItem) return item;
  const std::string address = text;
  if (address.empty()) return item;
  if (!remote_display_is_valid_host(address.c_str())) {
    result->message = translate("Please enter a valid IP address.");
    return item;
  }
  if (start_remote_display(opt::sharing_port, address.c_str()) != 1) {
    result->message = translate("Error starting the remote viewer.");
    return item;
  }
  veltrin::protobuf::SystemCommand demo_off;
  demo_off.set_demo_mode_enabled(false);
  post_system_command(demo_off);
  return 0;
}

void ConfigDataWebScreen::back() {
  const int item = selection_window().active_item();
  if (item == kAddressItem) {
    select_item(kViewerItem, -1, 0);
  } else if (item != 0) {
    select_item(0, -1, 0);
  } else {
    show_previous_window(1);
  }
}

void ConfigDataWebScreen::on_popup_answer(int tag, int button) { pairing_.on_popup_answer(tag, button); }

int ConfigDataWebScreen::scroll(int, int) { return 0; }

}  // namespace Gui
