// The companion gateway's frames from paired sessions and its answers as
// the accessory sync service's delegate: what decodes whole is acted on,
// nothing else; frames from anything but a paired session are not taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "accessorysync.pb.h"
#include "companion/companion_app_gateway.h"
#include "companion/gateway_fixture.h"
#include "config/cff/store/cff_lookup.h"
#include "config/change_set/config_events.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_future.h"
#include "event/event_object_wrapper.h"
#include "support/named_log_capture.h"
#include "support/recording_config_manager.h"

namespace companion_test {
namespace {

namespace as = veltrin::accessorysync::protobuf;
namespace pb = veltrin::protobuf;

std::string planter_config(uint32_t rows) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  return config.SerializeAsString();
}

// A change wraps its configuration in an outer message, so these bytes differ from those of
// planter_config even for the same number of rows.
std::string changes_of(uint32_t rows) {
  veltrin::config::PlanterConfigChanges change;
  change.mutable_changes()->mutable_planter()->set_num_rows(rows);
  return change.SerializeAsString();
}

// The pointer to the field stays valid while the names are set, because mutable_client(0) and
// mutable_farm(0) return the entries that exist already.
std::string tree_with(const std::string& field_name, const std::string& uuid) {
  pb::ClientFarmFieldConfig tree;
  auto* field = tree.add_client()->add_farm()->add_field();
  tree.mutable_client(0)->set_name("Client");
  tree.mutable_client(0)->mutable_farm(0)->set_name("Farm");
  field->set_name(field_name);
  field->set_uuid(uuid);
  field->set_last_modified_time(5);
  return tree.SerializeAsString();
}

std::string cut(const std::string& bytes) { return bytes.substr(0, bytes.size() - 1); }

// Only the return value counts here; the entry found is thrown away.
bool store_has(const std::string& uuid) {
  pb::ClientFarmFieldSingleConfig found;
  return FieldConfig::find_uuid_locked(uuid, &found, true);
}

int count_with(const std::vector<std::string>& lines, const std::string& part) {
  return count_lines_containing(lines, part);
}

// Not in the fixture's store, so a test that finds it has put it there, and a request for it is
// one for an unknown field.
constexpr char kWestUuid[] = "77777777-8888-9999-AAAA-BBBBCCCCDDDD";

TEST_F(GatewayTest, CommandsThatDecodeWholeReachTheDataProcessingThread) {
  drain_data_proc_inbox();
  pb::SystemCommand command;
  command.set_system_mode(2);
  received(0xE0001000, command.SerializeAsString());
  // The same command again, less its last byte. One packet and one log line in the end show that
  // the first frame was taken and the second was not.
  received(0xE0001000, cut(command.SerializeAsString()));
  void* packet = ThreadComm::data_proc_in_pop();
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(*static_cast<int32_t*>(packet), PROC_CMD_SYSTEM_COMMAND);
  EXPECT_EQ(static_cast<SystemCommandPacket*>(packet)->command.system_mode(), 2u);
  release_data_proc_packet(packet);
  EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);
  EXPECT_EQ(count_with(take_log_line_texts(), "Companion command 0xE0001000 dropped"), 1);
}

// A whole configuration goes out through the links as a replacement, while a change is queued at
// the configuration manager. Both sides are read for each case, so a frame that took the wrong way
// is noticed.
TEST_F(GatewayTest, AConfigurationThatDoesNotDecodeWholeChangesNothing) {
  ScopedConfigManager manager;
  struct Case {
    const char* what;
    uint32_t id;
    std::string bytes;
    std::size_t replaced;
    std::size_t changes;
  };
  // The last two numbers are the replacements and the queued changes expected. An empty change
  // decodes, but there is nothing in it to queue, so both are zero as for a damaged frame.
  const Case cases[] = {
      {"a whole configuration", 0xE0010001, planter_config(8), 1, 0},
      {"a configuration cut short", 0xE0010001, cut(planter_config(8)), 0, 0},
      {"a configuration of wrong wire types", 0xE0010001, std::string("\x1a\x03\x0f\x0f\x0f", 5), 0, 0},
      {"a change", 0xE0010002, changes_of(12), 0, 1},
      {"a change cut short", 0xE0010002, cut(changes_of(12)), 0, 0},
      {"a change that sets nothing", 0xE0010002, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    take_log_lines();
    received(c.id, c.bytes);
    const std::vector<veltrin::config::PlanterConfig> replaced = links_.take_replaced();
    const std::vector<veltrin::config::PlanterConfig> queued = manager->take_queued();
    ASSERT_EQ(replaced.size(), c.replaced);
    ASSERT_EQ(queued.size(), c.changes);
    for (const veltrin::config::PlanterConfig& whole : replaced) EXPECT_EQ(whole.planter().num_rows(), 8u);
    for (const veltrin::config::PlanterConfig& change : queued) EXPECT_EQ(change.planter().num_rows(), 12u);
    // A frame that had an effect was decoded. The empty change had none and is not damaged either,
    // so it is counted by its empty bytes and must not be logged as dropped.
    const bool decodes = c.replaced > 0 || c.changes > 0 || c.bytes.empty();
    EXPECT_EQ(count_with(take_log_line_texts(), "dropped: its"), decodes ? 0 : 1);
  }
}

TEST_F(GatewayTest, AClientFarmFieldTreeIsLoadedAndSavedOnlyWhenItDecodesWhole) {
  // The cut tree comes first, while the uuid is still unknown. Were the order reversed, the store
  // would already hold the field and a partly loaded tree would not show.
  received(0xE0010000, cut(tree_with("West", kWestUuid)));
  EXPECT_FALSE(store_has(kWestUuid));
  EXPECT_EQ(std::count(cff_links_.calls.begin(), cff_links_.calls.end(), "save"), 0);
  received(0xE0010000, tree_with("West", kWestUuid));
  EXPECT_TRUE(store_has(kWestUuid));
  // The list of calls covers both frames, so one save in all means that the cut tree did not cause
  // any.
  EXPECT_EQ(std::count(cff_links_.calls.begin(), cff_links_.calls.end(), "save"), 1);
}

TEST_F(GatewayTest, TheTreeRequestSendsTheWholeTree) {
  // The payload is no message at all and the request is still answered: its id is enough. The
  // answer goes out under the id that a received tree also has.
  received(0xF1E1D500, "ignored");
  ASSERT_EQ(cff_links_.sent_ids, std::vector<uint32_t>{0xE0010000});
  EXPECT_EQ(cff_links_.sent[0].client(0).farm(0).field_size(), 2);
}

// The frame is the same whole configuration each time, so only its source in tag1 decides. Of the
// three sources just 0xA0 is taken.
TEST_F(GatewayTest, OnlyFramesOfPairedSessionsAreTaken) {
  struct Case {
    uint32_t source;
    std::size_t replaced;
  };
  for (const Case c : {Case{0, 0}, Case{0xC0, 0}, Case{0xA0, 1}}) {
    SCOPED_TRACE(c.source);
    veltrin::event::EventInfo info;
    info.id = 0xE0010001;
    info.tag1 = c.source;
    const std::string bytes = planter_config(6);
    auto future = std::make_shared<veltrin::event::EventFuture>();
    // Dispatched directly, because the test has to choose tag1 itself.
    veltrin::event::EventDispatcherRegistry::instance().dispatch(
        std::make_shared<veltrin::event::EventObjectWrapper<ByteBuffer>>(
            info, ByteBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())), future));
    // The future is not completed even for the frame that is taken, so a sender cannot use it to
    // learn whether its configuration was accepted.
    EXPECT_FALSE(future->waitFor(10));
    EXPECT_EQ(links_.take_replaced().size(), c.replaced);
  }
}

TEST_F(GatewayTest, TheTreeForTheCompanionHoldsDeletedEntriesToo) {
  {
    // The store is shared, so it is changed under its lock. The block ends before the gateway is
    // asked, which keeps the lock from being held during that call.
    std::lock_guard<std::mutex> hold(cff_store().lock);
    cff_test::put(cff_store(), "Gone", "Farm", "Old", kWestUuid)->set_deleted(true);
    // Index 1 is the client just added. Marking it as well gives a deleted client above a deleted
    // field, and both have to be sent so that the companion learns of the deletion.
    cff_store().config.mutable_client(1)->set_deleted(true);
  }
  activate(3, 4242);
  const as::ASConfig config = gateway_->getASConfig();
  EXPECT_EQ(config.serial_number(), 4242u);
  pb::ClientFarmFieldConfig whole;
  FieldConfig::cff_copy_all(&whole);
  EXPECT_EQ(config.cff_config().SerializeAsString(), whole.SerializeAsString());
  ASSERT_EQ(config.cff_config().client_size(), 2);
  EXPECT_TRUE(config.cff_config().client(1).deleted());
}

TEST_F(GatewayTest, TheInfoCarriesTheUserNameFromTheDisplaySettingsOrTheCompanion) {
  activate(3, 4242);
  DisplayConfig display;
  display.cultora_username = "dealer";
  // The name in the display settings is the first source. It holds until the companion sends one.
  gateway_->processEvent(std::make_shared<veltrin::event::DisplayConfigEvent>(display));
  as::ASInfo info = gateway_->getASInfo();
  EXPECT_EQ(info.serial_number(), 4242u);
  EXPECT_EQ(info.version(), "2017.1.3");
  EXPECT_EQ(info.username(), "dealer");
  EXPECT_TRUE(info.supports_field_manager());
  EXPECT_TRUE(info.supports_prescription_sync());
  // The gateway leaves the version open; the accessory sync service fills it in before it sends
  // the greeting.
  EXPECT_FALSE(info.has_as_version());

  as::ASInfo from_companion;
  from_companion.set_username("grower");
  gateway_->setASInfo(from_companion);
  // An info without a user name must not erase the known one. "grower" stays and is passed on
  // once, although the file list is asked for both times.
  gateway_->setASInfo(as::ASInfo());
  EXPECT_EQ(gateway_->getASInfo().username(), "grower");
  EXPECT_EQ(links_.usernames, std::vector<std::string>{"grower"});
  // Each asks the field-map writer for its file list.
  EXPECT_EQ(list_requests_.take().size(), 2u);
}

TEST_F(GatewayTest, AFieldListFromTheCompanionIsLoadedIntoTheStore) {
  as::ASConfig list;
  pb::ClientFarmFieldConfig tree;
  ASSERT_TRUE(tree.ParseFromString(tree_with("West", kWestUuid)));
  *list.mutable_cff_config() = tree;
  // Called as the service would call it, after the checks on the received event. The tree lands in
  // the same store as one from a gateway frame.
  gateway_->setASConfig(list);
  EXPECT_TRUE(store_has(kWestUuid));
}

TEST_F(GatewayTest, AFieldFilesRequestListsTheSeasonsFilesOfAKnownFieldOnly) {
  NamedLogCapture log(Gateway::kLoggerName, 4);
  activate(3, 4242);
  const std::string folder = std::string("./data/") + kNorthUuid;
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories("./mapping/rx");
  write_file_text("./mapping/rx/north.shp", "rx");
  write_file_text(folder + "/field.dat", "data");
  // Lies in the field's folder like field.dat but is not in the expected list, so the folder is
  // not sent as it stands.
  write_file_text(folder + "/planted.tm", "tiles");

  as::ASFieldRequest request;
  request.mutable_field()->set_uuid(kNorthUuid);
  // The range runs from zero to the largest value, so the files just written fall inside it and
  // the season leaves none of them out.
  request.set_season_start(0);
  request.set_season_end(INT64_MAX);
  const as::ASFieldFile answer = gateway_->getASFieldFileForField(request);
  EXPECT_EQ(answer.serial_number(), 4242u);
  EXPECT_EQ(answer.field_uuid(), kNorthUuid);
  std::vector<std::string> paths;
  for (const as::ASFile& file : answer.file()) paths.push_back(file.source_path());
  // The prescription comes before the data of the field's own folder, and the comparison depends
  // on that order.
  EXPECT_EQ(paths, (std::vector<std::string>{"./mapping/rx/north.shp", folder + "/field.dat"}));

  // For an unknown field the answer is still a message, but it holds the serial number alone. The
  // whole bytes are compared, so neither the uuid nor a file may be in it.
  request.mutable_field()->set_uuid(kWestUuid);
  const as::ASFieldFile unknown = gateway_->getASFieldFileForField(request);
  EXPECT_EQ(unknown.SerializeAsString(), [] {
    as::ASFieldFile only_serial;
    only_serial.set_serial_number(4242);
    return only_serial.SerializeAsString();
  }());
  // Each request logs one line, with found:1 for the known field and found:0 for the other.
  EXPECT_EQ(log.take(), (std::vector<std::string>{std::string("getASFieldFileForField, found:1, uuid:") + kNorthUuid,
                                                  std::string("getASFieldFileForField, found:0, uuid:") + kWestUuid}));
}

}  // namespace
}  // namespace companion_test
