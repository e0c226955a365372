// What the module block tests share: the GUI blocks posted since the last
// look, by type, and a clean GUI and command inbox around each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "packets/gui_diagnostics_block.h"
#include "packets/gui_packets.h"
#include "packets/gui_row_sensor_blocks.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace module_block_posts {

inline std::size_t module_block_size(int32_t type) {
  switch (type) {
    case GUI_DATA_IN_MODULE_DIAGNOSTICS:
      return sizeof(GuiDiagnosticsBlock);
    case GUI_DATA_IN_CPM_WHEEL_WEIGHT:
      return sizeof(GuiCpmWheelWeightBlock);
    case GUI_DATA_IN_CPM_VACUUM_CONTROL:
      return sizeof(GuiCpmVacuumControlBlock);
    case GUI_DATA_IN_TESSIKFIRMER:
      return sizeof(GuiTessikFirmerBlock);
    case GUI_DATA_IN_WPRISM:
      return sizeof(GuiWPrismBlock);
    case GUI_DATA_IN_VELLOX:
      return sizeof(GuiVelloxBlock);
    case GUI_DATA_IN_SRM_STATUS:
      return sizeof(GuiSrmStatusBlock);
    default:
      return 0;
  }
}

class ModuleBlockPostsTest : public testing::Test {
 protected:
  ModuleBlockPostsTest() { drain(); }
  ~ModuleBlockPostsTest() override { drain(); }

  // The blocks of this type posted since the last look, oldest first; a
  // packet of this type must be exactly the block's size.
  template <typename Block>
  std::vector<Block> posted(int32_t type) {
    take_posts();
    std::vector<Block> blocks;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (it->first != type) {
        ++it;
        continue;
      }
      Block block{};
      EXPECT_EQ(it->second.size(), sizeof block) << "GUI type " << type;
      std::memcpy(&block, it->second.data(), std::min(sizeof block, it->second.size()));
      blocks.push_back(block);
      it = waiting_.erase(it);
    }
    return blocks;
  }

  template <typename Block>
  Block last_posted(int32_t type) {
    const std::vector<Block> blocks = posted<Block>(type);
    EXPECT_FALSE(blocks.empty()) << "no block of type " << type;
    return blocks.empty() ? Block{} : blocks.back();
  }

  // The commands to the data communication thread of this class since the last look.
  template <typename Command>
  static std::vector<Command> commands() {
    std::vector<Command> found;
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
      if (const auto* wanted = dynamic_cast<const Command*>(command)) found.push_back(*wanted);
      delete command;
    }
    return found;
  }

 private:
  void take_posts() {
    while (void* packet = ThreadComm::gui_in_pop()) {
      const auto* bytes = static_cast<const uint8_t*>(packet);
      int32_t type = 0;
      std::memcpy(&type, bytes, sizeof type);
      const std::size_t size = module_block_size(type);
      EXPECT_NE(size, 0u) << "unexpected GUI data type " << type;
      waiting_.push_back({type, std::vector<uint8_t>(bytes + sizeof type, bytes + sizeof type + size)});
      release_packet(packet);
    }
  }

  static void drain() {
    while (void* packet = ThreadComm::gui_in_pop()) release_packet(packet);
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
  }

  std::vector<std::pair<int32_t, std::vector<uint8_t>>> waiting_;
};

}  // namespace module_block_posts
