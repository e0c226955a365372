// The commands the data screens give the field-map transfer driver: each
// goes on the event bus to the field-map writer, which runs the job on its
// own thread. GTK thread; never waits.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "fieldmap/field_map_events.h"
#include "packets/field_transfer_types.h"

namespace Gui {

using FieldMapTransferCommandSink = std::function<void(const veltrin::event::FieldMapTransferCommandEvent&)>;

// The command with the display's serial number, the crop year and the
// selected items.
void publish_field_map_transfer_command(int32_t command, uint32_t serial, int32_t crop_year,
                                        std::vector<FieldTransferItem> items);

// Where the commands go instead of the event bus; null restores the bus.
void set_field_map_transfer_command_sink(FieldMapTransferCommandSink sink);

}  // namespace Gui
