// The data management screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/data_management/config_client_screen.h"
#include "gui/data_management/config_data_screen.h"
#include "gui/data_management/config_data_backup_screen.h"
#include "gui/data_management/config_data_delete_screen.h"
#include "gui/data_management/config_data_export_screen.h"
#include "gui/data_management/config_data_import_screen.h"
#include "gui/data_management/config_data_web_screen.h"
#include "gui/data_management/config_farm_screen.h"
#include "gui/data_management/config_field_screen.h"
#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

class ConfigFieldMapTransferScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
