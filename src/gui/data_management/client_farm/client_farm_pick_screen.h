// What the client screen (windows 51 and 55) and the farm screen (windows
// 50 and 54) share: a list of the live clients or of the chosen client's
// farms to pick from, "More" paging that wraps to the first page, entries
// that create and rename, and a deletion that asks first. The second id of
// each pair picks the client or farm a field moves to. Store operations
// that save run on the configuration manager's thread; the list refills
// whenever the selection comes back through the GUI data. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "gui/config_screen/config_screen.h"
#include "gui/data_management/client_farm/client_farm_field_picture.h"
#include "gui/shared/setup_data/field_store_edits.h"

namespace Gui {

// The texts and windows that tell the two screens apart.
struct ClientFarmKind {
  const char* setup_title;
  const char* move_title;
  const char* list_title;
  const char* new_title;
  const char* edit_title;
  const char* edit_label;
  const char* delete_label;
  const char* missing_for_edit;
  const char* missing_for_delete;
  const char* delete_question;  // %s: the name
  const char* delete_failed;
};

class ClientFarmPickScreen : public ConfigScreen {
 public:
  // Editor modes.
  static constexpr int kClosedMode = 0;
  static constexpr int kListMode = 1;
  static constexpr int kNewNameMode = 2;
  static constexpr int kRenameMode = 3;
  static constexpr int kDeleteTag = 0;
  // Setting buttons: "More", and the farm screen's "Client" tile.
  static constexpr int kMoreButton = 0;
  static constexpr int kClientTile = 1;

  ClientFarmPickScreen(int32_t window_id, const ClientFarmKind& kind, bool with_client_tile);
  ~ClientFarmPickScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int mode() const;
  SettingButton& button(int index) { return buttons_[static_cast<std::size_t>(index)]; }
  // The window a field's move goes through: 55 or 54.
  bool picking_for_move() const;

 protected:
  const veltrin::protobuf::ClientFarmFieldSingleConfig& selection() const;
  // The name edited, renamed and deleted: the selection's client or farm.
  virtual std::string current_name() const = 0;
  // Fills the open list; false when the screen switched away instead.
  virtual bool fill_list() = 0;
  // A row picked: true when it was selected (the screen moved on).
  virtual bool pick(const std::string& name) = 0;
  // The store operations, built here, run on the manager's thread.
  virtual FieldStoreOperation create_operation(const std::string& name) const = 0;
  virtual FieldStoreOperation rename_operation(const std::string& current, const std::string& name) const = 0;
  virtual FieldStoreOperation remove_operation(const std::string& name) const = 0;
  // What the screen checks before filling the list; false when it left.
  virtual bool check_selection() { return true; }
  void add_row(const std::string& name, bool cursor);
  int client_window() const;

 private:
  void page_more();
  void show_notice(const char* text);

  const ClientFarmKind& kind_;
  bool with_client_tile_;
  std::array<SettingButton, 2> buttons_;
  ClientFarmFieldPicture picture_;
};

}  // namespace Gui
