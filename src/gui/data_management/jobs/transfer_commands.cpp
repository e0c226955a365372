/*
 * Wraps a transfer command with the display serial and crop year into a shared event and publishes
 * it. The two overloads differ in payload: one fills the event's text with a backup set's name,
 * the other its items. Nothing here keeps the event or waits for an answer.
 */
#include "gui/data_management/jobs/transfer_commands.h"

#include <memory>
#include <utility>

#include "fieldmap/field_map_events.h"
#include "fieldmap/field_map_requests.h"

namespace Gui {

void post_field_map_transfer_command(int32_t command, uint32_t display_serial, int32_t crop_year,
                                     const std::string& backup_set) {
  auto event = std::make_shared<veltrin::event::FieldMapTransferCommandEvent>(command, display_serial, crop_year);
  event->text() = backup_set;
  publish_field_map_transfer_command(std::move(event));
}

void post_field_map_transfer_command(int32_t command, uint32_t display_serial, int32_t crop_year,
                                     std::vector<FieldTransferItem> items) {
  auto event = std::make_shared<veltrin::event::FieldMapTransferCommandEvent>(command, display_serial, crop_year);
  event->items() = std::move(items);
  publish_field_map_transfer_command(std::move(event));
}

}  // namespace Gui
