/*
 * Packs a transfer command into an event and gives it to the sink when one is set, otherwise to
 * the event bus, not to both.
 */
#include "gui/data_management/field_map_transfer_commands.h"

#include <memory>
#include <utility>

#include "event/event_bus.h"

namespace Gui {

namespace {

FieldMapTransferCommandSink& transfer_command_sink() {
  static FieldMapTransferCommandSink sink;
  return sink;
}

}  // namespace

void publish_field_map_transfer_command(int32_t command, uint32_t serial, int32_t crop_year,
                                        std::vector<FieldTransferItem> items) {
  auto event = std::make_shared<veltrin::event::FieldMapTransferCommandEvent>(command, serial, crop_year);
  event->items() = std::move(items);
  if (transfer_command_sink()) {
    // The sink borrows the event, which ends with this function, so a sink that needs it later
    // must copy it.
    transfer_command_sink()(*event);
    return;
  }
  veltrin::event::EventBus::instance().publish(event);
}

void set_field_map_transfer_command_sink(FieldMapTransferCommandSink sink) {
  transfer_command_sink() = std::move(sink);
}

}  // namespace Gui
