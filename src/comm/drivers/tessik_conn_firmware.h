// What the Tessik Connector driver keeps while it updates firmware: the
// RUM and Glimora sensor images, the connector image updaters, and the
// blocks in flight through the gateway.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comm/drivers/tessik_conn_types.h"
#include "comm/firmware/image_layout.h"
#include "comm/firmware/tk_firmware_update.h"

namespace Comm {

// rum.hex or gm3.hex as programmed.
struct TkModuleImage {
  std::vector<uint8_t> bytes;  // empty when the file did not load
  ImageVersion version;        // 0.0.0 when the file did not load
};

// A connector's RUM or Glimora block through the gateway.
struct TkRumSend {
  int half = 0;
  bool waiting = false;
  int64_t send_us = 0;
  std::array<uint8_t, kTkChannels> codes{};  // of the last answer
};

struct TkFirmwareWork {
  // Reads rum.hex and gm3.hex from firmware_dir (none with dis_update).
  explicit TkFirmwareWork(const std::string& firmware_dir);

  TkModuleImage rum;
  TkModuleImage gm;
  // One connector image updater per connector on the row bus; through the
  // gateway the connectors share the first.
  std::array<std::unique_ptr<TKFirmwareUpdate>, kTkConnectors> updaters;
  // Gateway: the connectors being updated, and the page awaiting its answer.
  uint8_t update_bitmap = 0;
  bool page_waiting = false;
  int64_t page_send_us = 0;
  std::array<TkRumSend, kTkConnectors> rum_sends;
  std::array<uint8_t, kTkPagePayload> payload{};
};

}  // namespace Comm
