// The data management screens.
#pragma once

#include "gui/data_management/config_client_screen.h"
#include "gui/data_management/config_data_screen.h"
#include "gui/data_management/config_data_backup_screen.h"
#include "gui/data_management/config_data_delete_screen.h"
#include "gui/data_management/config_data_export_screen.h"
#include "gui/data_management/config_data_import_screen.h"
#include "gui/data_management/config_data_web_screen.h"
#include "gui/data_management/config_farm_screen.h"
#include "gui/data_management/config_field_map_transfer_screen.h"
#include "gui/data_management/config_field_screen.h"
