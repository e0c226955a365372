// The data management screens.
#pragma once

#include "gui/data_management/client_farm/config_client_screen.h"
#include "gui/data_management/transfer/config_data_screen.h"
#include "gui/data_management/transfer/config_data_backup_screen.h"
#include "gui/data_management/transfer/config_data_delete_screen.h"
#include "gui/data_management/import_export/config_data_export_screen.h"
#include "gui/data_management/import_export/config_data_import_screen.h"
#include "gui/data_management/import_export/config_data_web_screen.h"
#include "gui/data_management/client_farm/config_farm_screen.h"
#include "gui/data_management/transfer/config_field_map_transfer_screen.h"
#include "gui/data_management/field/config_field_screen.h"
