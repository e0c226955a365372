#include "gui/data_management/client_farm/config_farm_screen.h"

#include "config/cff/operations/cff_client_farm_ops.h"
#include "config/cff/store/client_farm_field_store.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int kFarmFieldWindow = 49;

const ClientFarmKind kFarmKind{
    "Farm Setup",
    "Select Farm for Field",
    "Select Farm",
    "New Farm Name",
    "Farm Name",
    "Edit\nFarm",
    "Delete\nFarm",
    "A farm must be selected before it can be edited.",
    "A farm must be selected before it can be deleted.",
    "Are you sure that you want to delete the entire %s farm?  This will delete the farm and ALL fields that are "
    "associated with this farm!",
    "Error deleting farm.",
};

}  // namespace

ConfigFarmScreen::ConfigFarmScreen(int32_t window_id) : ClientFarmPickScreen(window_id, kFarmKind, true) {}

std::string ConfigFarmScreen::current_name() const { return selection().farm().name(); }

bool ConfigFarmScreen::check_selection() {
  if (!selection().client().name().empty()) return true;
  show_window(client_window(), 0, 0, 1, -1);
  return false;
}

bool ConfigFarmScreen::fill_list() {
  if (!check_selection()) return false;
  const std::string client = selection().client().name();
  veltrin::protobuf::ClientFarmFieldConfig farms;
  FieldConfig::cff_farm_names(&farms, client);
  const GuiData model = data();
  const veltrin::protobuf::ClientFarmFieldSingleConfig& active =
      model ? model->config().selected_field : veltrin::protobuf::ClientFarmFieldSingleConfig::default_instance();
  const std::string current = current_name();
  bool cursor_placed = false;
  int active_row = -1;
  int row = 0;
  if (farms.client_size() > 0) {
    for (const veltrin::protobuf::FarmConfig& farm : farms.client(0).farm()) {
      const bool cursor = farm.name() == current;
      add_row(farm.name(), cursor);
      cursor_placed = cursor_placed || cursor;
      if (active.client().name() == client && active.farm().name() == farm.name()) active_row = row;
      ++row;
    }
  }
  if (!cursor_placed && active_row >= 0) selection_window().select_row(active_row);
  return true;
}

bool ConfigFarmScreen::pick(const std::string& name) {
  const std::string client = selection().client().name();
  if (FieldConfig::cff_select_farm(client.c_str(), name.c_str()) != 1) return false;
  // The field setup screen reads the new selection as it shows.
  if (const GuiData model = data()) model->process_messages(false, false);
  show_window(kFarmFieldWindow, 0, picking_for_move() ? 0 : 1, 1, -1);
  return true;
}

FieldStoreOperation ConfigFarmScreen::create_operation(const std::string& name) const {
  const std::string client = selection().client().name();
  return
      [client, name](std::string* error) { return FieldConfig::cff_create_farm(client.c_str(), name.c_str(), error); };
}

FieldStoreOperation ConfigFarmScreen::rename_operation(const std::string& current, const std::string& name) const {
  const std::string client = selection().client().name();
  return [client, current, name](std::string* error) {
    return FieldConfig::cff_rename_farm(client.c_str(), current.c_str(), name.c_str(), error);
  };
}

FieldStoreOperation ConfigFarmScreen::remove_operation(const std::string& name) const {
  const std::string client = selection().client().name();
  return [client, name](std::string*) { return FieldConfig::cff_delete_farm(client.c_str(), name.c_str()); };
}

}  // namespace Gui
