// The GUI data blocks a test's code posted, read back from the GUI inbox by
// type: each packet is its type word and then the block, whose size the
// test's own table gives. Also empties the GUI and command inboxes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

class GuiBlockInbox {
 public:
  // block_size: the block bytes of a GUI type, 0 for a type the test does not expect.
  explicit GuiBlockInbox(std::size_t (*block_size)(int32_t type)) : block_size_(block_size) {}

  // The blocks of this type posted and not yet taken, oldest first.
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

  // The newest block of this type posted since the last look.
  template <typename Block>
  Block last_posted(int32_t type) {
    const std::vector<Block> blocks = posted<Block>(type);
    EXPECT_FALSE(blocks.empty()) << "no block of type " << type;
    return blocks.empty() ? Block{} : blocks.back();
  }

  // Releases whatever the GUI and command inboxes hold.
  static void drain() {
    while (void* packet = ThreadComm::gui_in_pop()) release_packet(packet);
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
  }

 private:
  void take_posts() {
    while (void* packet = ThreadComm::gui_in_pop()) {
      const auto* bytes = static_cast<const uint8_t*>(packet);
      int32_t type = 0;
      std::memcpy(&type, bytes, sizeof type);
      const std::size_t size = block_size_(type);
      EXPECT_NE(size, 0u) << "unexpected GUI data type " << type;
      waiting_.push_back({type, std::vector<uint8_t>(bytes + sizeof type, bytes + sizeof type + size)});
      release_packet(packet);
    }
  }

  std::size_t (*block_size_)(int32_t type);
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> waiting_;
};

// A test that reads back the GUI blocks and commands it posted, with clean
// inboxes around it.
class GuiBlockPostsTest : public testing::Test {
 protected:
  explicit GuiBlockPostsTest(std::size_t (*block_size)(int32_t type)) : inbox_(block_size) { GuiBlockInbox::drain(); }
  ~GuiBlockPostsTest() override { GuiBlockInbox::drain(); }

  // The blocks of the given type posted and not yet taken, oldest first.
  template <typename Block>
  std::vector<Block> posted(int32_t type) {
    return inbox_.posted<Block>(type);
  }

  // The newest block of the given type posted since the last look.
  template <typename Block>
  Block last_posted(int32_t type) {
    return inbox_.last_posted<Block>(type);
  }

  // The commands to the data communication thread of this class since the
  // last look; the others are dropped.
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
  GuiBlockInbox inbox_;
};
