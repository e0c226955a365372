#include "gui/data_management/client_farm/config_client_screen.h"

#include "config/cff/operations/cff_client_farm_ops.h"
#include "config/cff/store/client_farm_field_store.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

const ClientFarmKind kClientKind{
    "Client Setup",
    "Select Client for Field",
    "Select Client",
    "New Client Name",
    "Client Name",
    "Edit\nClient",
    "Delete\nClient",
    "A client must be selected before it can be edited.",
    "A client must be selected before it can be deleted.",
    "Are you sure that you want to delete the entire %s client?  This will delete the client and ALL the farms and "
    "fields associated with this client and its farms!",
    "Error deleting client.",
};

}  // namespace

ConfigClientScreen::ConfigClientScreen(int32_t window_id) : ClientFarmPickScreen(window_id, kClientKind, false) {}

std::string ConfigClientScreen::current_name() const { return selection().client().name(); }

bool ConfigClientScreen::fill_list() {
  veltrin::protobuf::ClientFarmFieldConfig clients;
  FieldConfig::cff_client_names(&clients);
  const std::string current = current_name();
  for (const veltrin::protobuf::ClientConfig& client : clients.client())
    add_row(client.name(), client.name() == current);
  return true;
}

bool ConfigClientScreen::pick(const std::string& name) {
  if (FieldConfig::cff_select_client(name.c_str()) != 1) return false;
  // The farm screen reads the new selection as it shows.
  if (const GuiData model = data()) model->process_messages(false, false);
  show_window(picking_for_move() ? 54 : 50, 0, 0, 1, -1);
  return true;
}

FieldStoreOperation ConfigClientScreen::create_operation(const std::string& name) const {
  return [name](std::string* error) { return FieldConfig::cff_create_client(name.c_str(), error); };
}

FieldStoreOperation ConfigClientScreen::rename_operation(const std::string& current, const std::string& name) const {
  return [current, name](std::string* error) {
    return FieldConfig::cff_rename_client(current.c_str(), name.c_str(), error);
  };
}

FieldStoreOperation ConfigClientScreen::remove_operation(const std::string& name) const {
  return [name](std::string*) { return FieldConfig::cff_delete_client(name.c_str()); };
}

}  // namespace Gui
