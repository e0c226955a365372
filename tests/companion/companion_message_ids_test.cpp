// The companion link's table of message ids against the generated schemas.
#include "companion/companion_message_ids.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "ConnectCommands.pb.h"
#include "LivePlantingData.pb.h"
#include "accessorysync.pb.h"
#include "filetransfer.pb.h"
#include "http.pb.h"

namespace {

using veltrin::companion::companion_messages;
using veltrin::companion::CompanionMessage;
using veltrin::companion::Direction;

// Makes sure the files are registered before they are looked up by name.
void register_files() {
  veltrin::protobuf::LivePlantingData::descriptor();
  veltrin::protobuf::SystemCommand::descriptor();
  veltrin::protobuf::HttpRequest::descriptor();
  veltrin::accessorysync::protobuf::ASInfo::descriptor();
  veltrin::filetransfer::protobuf::FileTransferList::descriptor();
}

TEST(CompanionMessageIdsTest, EveryEntryNamesAGeneratedMessage) {
  register_files();
  const google::protobuf::DescriptorPool* pool = google::protobuf::DescriptorPool::generated_pool();
  for (const CompanionMessage& message : companion_messages()) {
    SCOPED_TRACE(message.type);
    EXPECT_NE(pool->FindMessageTypeByName(message.type), nullptr);
  }
}

TEST(CompanionMessageIdsTest, AnIdMeansOneMessagePerDirectionSaveTheResponseClash) {
  std::map<std::pair<uint32_t, Direction>, std::set<std::string>> by_id;
  for (const CompanionMessage& message : companion_messages()) {
    const Direction directions[] = {Direction::kToCompanion, Direction::kFromCompanion};
    for (const Direction direction : directions) {
      if (message.direction == direction || message.direction == Direction::kBoth) {
        by_id[{message.id, direction}].insert(message.type);
      }
    }
  }
  for (const auto& [key, types] : by_id) {
    SCOPED_TRACE(key.first);
    if (key.first == 0xE0001001 && key.second == Direction::kFromCompanion) {
      // Told apart by the payload (command_frames.h).
      EXPECT_EQ(types, (std::set<std::string>{"veltrin.protobuf.HttpResponse", "veltrin.protobuf.VariableRateCommand"}));
    } else if (key.first == 0xFEA57003 || key.first == 0xFEA57007 || key.first == 0xFEA57011) {
      EXPECT_EQ(types, std::set<std::string>{"veltrin.accessorysync.protobuf.ASConfig"});
    } else if (key.first == 0xFEA57006 || key.first == 0xFEA57008 || key.first == 0xFEA5700E) {
      EXPECT_EQ(types, std::set<std::string>{"veltrin.accessorysync.protobuf.ASFieldFile"});
    } else {
      EXPECT_EQ(types.size(), 1u);
    }
  }
}

}  // namespace
