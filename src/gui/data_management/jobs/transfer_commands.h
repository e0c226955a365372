// Commands to the field-map writer's transfer driver, published on the
// event bus (kept until the writer listens); the driver answers through the
// transfer state of the GUI data. Never waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "packets/field_transfer_types.h"

namespace Gui {

// The command with the display's serial number and the season's crop year;
// backup_set names the set a restore reads.
void post_field_map_transfer_command(int32_t command, uint32_t display_serial, int32_t crop_year,
                                     const std::string& backup_set = {});
// The same with the items a copy, upload or deletion is to take.
void post_field_map_transfer_command(int32_t command, uint32_t display_serial, int32_t crop_year,
                                     std::vector<FieldTransferItem> items);

}  // namespace Gui
