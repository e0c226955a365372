// What the module block tests share: the module GUI blocks posted since the
// last look, by type, the commands sent, and clean inboxes around each test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dataproc/gui_block_inbox.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_packets.h"
#include "packets/gui_row_sensor_blocks.h"
#include "thread_comm/queue_packet.h"

namespace module_block_posts {

inline std::size_t module_block_size(int32_t type) {
  switch (type) {
    case GUI_DATA_IN_DIAGNOSTIC_DATA:
      return sizeof(GuiDiagnosticsBlock);
    case GUI_DATA_IN_WEIGHT_MANAGEMENT:
      return sizeof(GuiCpmWheelWeightBlock);
    case GUI_DATA_IN_CCS_PRESSURE:
      return sizeof(GuiCpmVacuumControlBlock);
    case GUI_DATA_IN_ROW_MODULE_DATA:
      return sizeof(GuiTessikFirmerBlock);
    case GUI_DATA_IN_ROW_STATUS_DATA:
      return sizeof(GuiWPrismBlock);
    case GUI_DATA_IN_VELLOX_STATUS:
      return sizeof(GuiVelloxBlock);
    case GUI_DATA_IN_SRM_STATUS:
      return sizeof(GuiSrmStatusBlock);
    case GUI_DATA_IN_AUX_SENSORS:
      return sizeof(GuiAuxSensorBlock);
    default:
      return 0;
  }
}

class ModuleBlockPostsTest : public GuiBlockPostsTest {
 protected:
  ModuleBlockPostsTest() : GuiBlockPostsTest(module_block_size) {}
};

}  // namespace module_block_posts
