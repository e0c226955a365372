// The companion link's table of message ids against the generated schemas.
#include "companion/companion_message_ids.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "ConnectCommands.pb.h"
#include "LivePlantingData.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "accessorysync.pb.h"
#include "filetransfer.pb.h"
#include "http.pb.h"

namespace {

using veltrin::companion::companion_messages;
using veltrin::companion::CompanionMessage;
using veltrin::companion::Direction;

// Makes sure the files are registered before they are looked up by name.
void register_files() {
  // Descriptors are registered by schema file, so one message from each is enough for all the
  // messages in that file. A table entry from a further schema needs its own call here.
  veltrin::protobuf::LivePlantingData::descriptor();
  veltrin::protobuf::SystemCommand::descriptor();
  veltrin::protobuf::HttpRequest::descriptor();
  veltrin::accessorysync::protobuf::ASInfo::descriptor();
  veltrin::filetransfer::protobuf::FileTransferList::descriptor();
  veltrin::protobuf::ClientFarmFieldConfig::descriptor();
  veltrin::config::PlanterConfigChanges::descriptor();
}

// The payload's name, "" for raw bytes or none.
std::string type_of(const CompanionMessage& message) { return message.type != nullptr ? message.type : ""; }

TEST(CompanionMessageIdsTest, EveryEntryNamesAGeneratedMessageOrIsRaw) {
  register_files();
  const google::protobuf::DescriptorPool* pool = google::protobuf::DescriptorPool::generated_pool();
  // Entries without a type are gathered and compared as a whole set, so adding a raw id, or giving
  // one of these a type, fails until the list below is changed too.
  std::set<uint32_t> raw;
  for (const CompanionMessage& message : companion_messages()) {
    // The trace prints the id in decimal: 0x60000012 shows as 1610612754.
    SCOPED_TRACE(message.id);
    if (message.type == nullptr) {
      raw.insert(message.id);
    } else {
      EXPECT_NE(pool->FindMessageTypeByName(message.type), nullptr) << message.type;
    }
  }
  // The configuration record, the swath deletion, the tree request, the sync start,
  // the transfer statistics request, the swath export request, the sync's end and
  // the Fendrix deactivation.
  EXPECT_EQ(raw, (std::set<uint32_t>{0xE0000007, 0xE0000009, 0xF1E1D500, 0x60000012, 0x6000001B, 0x60000023, 0x60000024,
                                     0x60000026}));
}

TEST(CompanionMessageIdsTest, OnlyTheLinksOwnEventIdsAreRaisedByTheLink) {
  // Sweeps all 256 ids of the block, so ids that are in no table entry are checked as well. The
  // own ids are not contiguous: 0x6000000A to 0x6000000F lie between 0x60000009 and 0x60000010 and
  // must answer false.
  for (uint32_t id = 0x60000000; id <= 0x600000FF; ++id) {
    SCOPED_TRACE(id);
    const bool own = id == 0x60000007 || id == 0x60000008 || id == 0x60000009 || id == 0x60000010 || id == 0x60000011;
    EXPECT_EQ(veltrin::companion::is_link_raised_id(id), own);
  }
  for (const CompanionMessage& message : companion_messages()) {
    // An id the companion can send must not be one the link raises itself, or a received message
    // could pass for a link event. Entries that go only to the companion are exempt.
    if (message.direction != Direction::kToCompanion) {
      EXPECT_FALSE(veltrin::companion::is_link_raised_id(message.id)) << message.id;
    }
  }
}

TEST(CompanionMessageIdsTest, AnIdMeansOneMessagePerDirectionSaveTheResponseClash) {
  std::map<std::pair<uint32_t, Direction>, std::set<std::string>> by_id;
  for (const CompanionMessage& message : companion_messages()) {
    const Direction directions[] = {Direction::kToCompanion, Direction::kFromCompanion};
    for (const Direction direction : directions) {
      // A kBoth entry is filed under each direction, so it is compared with the one-way entries of
      // both.
      if (message.direction == direction || message.direction == Direction::kBoth) {
        // The set lets an id be listed twice with the same type. A raw entry counts as the type
        // "", so a raw and a typed entry under one id and direction make two and fail.
        by_id[{message.id, direction}].insert(type_of(message));
      }
    }
  }
  for (const auto& [key, types] : by_id) {
    SCOPED_TRACE(key.first);
    // Only the direction from the companion is excused. The same id towards the companion falls
    // through to the last branch and must have a single type.
    if (key.first == 0xE0001001 && key.second == Direction::kFromCompanion) {
      // Told apart by the payload (command_frames.h).
      EXPECT_EQ(types, (std::set<std::string>{"veltrin.protobuf.HttpResponse", "veltrin.protobuf.VariableRateCommand"}));
    } else if (key.first == 0xFEA57003 || key.first == 0xFEA57007 || key.first == 0xFEA57011) {
      // These ids share one payload type, so the receiver has only the id to tell them apart. The
      // type is named because a count of one would also accept a wrong type.
      EXPECT_EQ(types, std::set<std::string>{"veltrin.accessorysync.protobuf.ASConfig"});
    } else if (key.first == 0xFEA57006 || key.first == 0xFEA57008 || key.first == 0xFEA5700E) {
      EXPECT_EQ(types, std::set<std::string>{"veltrin.accessorysync.protobuf.ASFieldFile"});
    } else {
      EXPECT_EQ(types.size(), 1u);
    }
  }
}

}  // namespace
