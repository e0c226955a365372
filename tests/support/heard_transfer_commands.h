// Test helper: stands for the field-map writer listening to the transfer
// commands while it exists, so that a command goes out on the bus at once.
#pragma once

#include "fieldmap/field_map_requests.h"

class HeardTransferCommands {
 public:
  HeardTransferCommands() { set_field_map_transfer_commands_heard(true); }
  ~HeardTransferCommands() { set_field_map_transfer_commands_heard(false); }
  HeardTransferCommands(const HeardTransferCommands&) = delete;
  HeardTransferCommands& operator=(const HeardTransferCommands&) = delete;
};
