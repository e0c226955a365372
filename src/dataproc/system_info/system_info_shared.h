// The copies of the system information record other threads read (the
// GUI's in its packet), and the publication state tests start from.
#pragma once

#include "dataproc/system_info/system_info_data.h"

// GUI data packet GUI_DATA_IN_SYSTEM_INFO: a copy of the whole record.
struct GuiSystemInfoPacket {
  int32_t type;
  system_info_data record;
};

// The record as last published, taken under its mutex; or one member of it.
system_info_data system_info_shared_copy();
uint8_t shared_system_mode();
bool shared_demo_mode();
int32_t shared_system_status();
int32_t shared_planting_season();
float shared_storage_used_percent();

// Forgets what was published and handed on (the published snapshot, the
// shared copy, the display identity and the season sent), as at start.
void reset_system_info_publication();
