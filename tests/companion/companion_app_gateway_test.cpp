// The companion gateway's bus events: its start, what each configuration
// change sends while it is active, the field announcements, a session's
// opening, swath deletions, the clock taken from the companion, and the
// option that silences it.
#include "companion/companion_app_gateway.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accessorysync.pb.h"
#include "companion/date_time_event.h"
#include "companion/gateway_fixture.h"
#include "companion/rx_update_event.h"
#include "config/change_set/config_events.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace companion_test {
namespace {

namespace as = veltrin::accessorysync::protobuf;

// Writes north with three extensions and south as a lone .shp, so a test can tell whether a
// field's list takes in the sibling files of its prescription and leaves out those of another
// field.
void put_prescription_files() {
  for (const char* name : {"north.shp", "north.shx", "north.dbf", "south.shp"}) {
    std::filesystem::create_directories("./mapping/rx");
    write_file_text(std::string("./mapping/rx/") + name, "rx");
  }
}

// Keeps the order of the message, so comparing the result checks the order of the files as well as
// their names.
std::vector<std::string> file_paths(const as::ASFieldFile& files) {
  std::vector<std::string> paths;
  for (const as::ASFile& file : files.file()) paths.push_back(file.source_path());
  return paths;
}

TEST_F(GatewayTest, CreatedItAsksForTheSystemInformationAndStaysQuietUntilItComes) {
  // The packet was queued before the test body ran. Its command is its first int32, read here
  // before the packet is released, and the empty second pop shows that only one request was made.
  void* packet = ThreadComm::data_proc_in_pop();
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(*static_cast<int32_t*>(packet), PROC_CMD_PUBLISH_SETTINGS);
  release_data_proc_packet(packet);
  EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);

  // Both events arrive before activate(), so neither may send. The unusual row count of 24 is the
  // mark by which the rest of the test recognises that this configuration was kept.
  configChanged(config_data(kSouthUuid, "South", 24));
  gateway_->processEvent(std::make_shared<RxUpdateEvent>("./mapping/rx/north.shp", kNorthUuid));
  EXPECT_TRUE(sent_.take().empty());

  // Active, it works from the configuration it kept meanwhile.
  activate();
  gateway_->sessionOpened();
  const std::vector<Sent> sent = sent_.take();
  // Nothing is drained between activate() and sessionOpened(), so this list covers both. The field
  // announcement, 0xFEA57007 with 0xFEA57008, is in it because South had not been announced
  // before.
  ASSERT_EQ(ids_of(sent), (std::vector<uint32_t>{0xFEA57009, 0xE0000007, 0xFEA5700C, 0xFEA57007, 0xFEA57008,
                                                 0xE0010001}));
  // The record is raw bytes of a fixed size with the row count in byte 0. The 24 there must agree
  // with num_rows in the PlanterConfig message that closes the list.
  EXPECT_EQ(sent[1].bytes.size(), 752u);
  EXPECT_EQ(static_cast<uint8_t>(sent[1].bytes[0]), 24);
  EXPECT_EQ(sent[5].as<veltrin::config::PlanterConfig>().planter().num_rows(), 24u);
}

TEST_F(GatewayTest, EveryChangeSendsTheRecordButTheActiveFieldAndCropOnlyWhenItChanged) {
  activate();
  const ThreadComm::ConfigData north = config_data(kNorthUuid, "North");
  configChanged(north);
  configChanged(north);
  std::vector<Sent> sent = sent_.take();
  // The first change sends four messages. The identical second one adds only the last 0xE0000007,
  // since neither the field nor the crop differs.
  ASSERT_EQ(ids_of(sent), (std::vector<uint32_t>{0xE0000007, 0xFEA5700C, 0xFEA57007, 0xFEA57008, 0xE0000007}));
  const as::ASActiveFieldCrop active = sent[1].as<as::ASActiveFieldCrop>();
  EXPECT_EQ(active.cff_config().client(0).farm(0).field(0).uuid(), kNorthUuid);
  EXPECT_EQ(active.crop().crop_name(), "Corn");

  // A new row count changes the record only; a new crop name the crop too.
  configChanged(config_data(kNorthUuid, "North", 12));
  ThreadComm::ConfigData soy = config_data(kNorthUuid, "North", 12);
  // The crop is renamed in a copy of the configuration, wrapped again with the same dependencies.
  // The row count stays 12, so the crop name is the only difference from the change before.
  auto config = std::make_shared<veltrin::config::PlanterConfig>(soy.config.config());
  config->mutable_crop(0)->mutable_ryzel()->set_name("Soybeans");
  soy.config = veltrin::config::ConfigRef(config, soy.config.dependencies());
  configChanged(soy);
  sent = sent_.take();
  // Two changes are drained together: the first 0xE0000007 belongs to the change to 12 rows, the
  // second and the 0xFEA5700C to the new crop name.
  ASSERT_EQ(ids_of(sent), (std::vector<uint32_t>{0xE0000007, 0xE0000007, 0xFEA5700C}));
  EXPECT_EQ(static_cast<uint8_t>(sent[0].bytes[0]), 12);
  EXPECT_EQ(sent[2].as<as::ASActiveFieldCrop>().crop().crop_name(), "Soybeans");

  // A new session is told of them again, the field only when it changed.
  gateway_->sessionOpened();
  // 0xFEA57007 and 0xFEA57008 are missing because North was announced after the first change and
  // has stayed selected since.
  EXPECT_EQ(ids_of(sent_.take()), (std::vector<uint32_t>{0xFEA57009, 0xE0000007, 0xFEA5700C, 0xE0010001}));
}

TEST_F(GatewayTest, ANewlySelectedFieldIsAnnouncedOnceWithItsPrescriptionFiles) {
  put_prescription_files();
  // The second argument comes back as the serial number of both announcement messages below.
  activate(3, 4242);
  configChanged(config_data(kNorthUuid, "North", 16, "M/rx/north.shp"));
  std::vector<Sent> sent = sent_.take();
  ASSERT_EQ(ids_of(sent), (std::vector<uint32_t>{0xE0000007, 0xFEA5700C, 0xFEA57007, 0xFEA57008}));
  const as::ASConfig field = sent[2].as<as::ASConfig>();
  EXPECT_EQ(field.serial_number(), 4242u);
  ASSERT_EQ(field.cff_config().client_size(), 1);
  EXPECT_EQ(field.cff_config().client(0).name(), "Client");
  EXPECT_EQ(field.cff_config().client(0).farm(0).name(), "Farm");
  const veltrin::protobuf::FieldConfig& named = field.cff_config().client(0).farm(0).field(0);
  EXPECT_EQ(named.uuid(), kNorthUuid);
  EXPECT_EQ(named.name(), "North");
  // The field message leaves the prescription name unset; the prescription's files travel in the
  // ASFieldFile message that follows.
  EXPECT_FALSE(named.has_prescription_name());
  const as::ASFieldFile files = sent[3].as<as::ASFieldFile>();
  EXPECT_EQ(files.serial_number(), 4242u);
  EXPECT_EQ(files.field_uuid(), kNorthUuid);
  // The configuration names only M/rx/north.shp, yet the list holds the three north files under
  // ./mapping/rx, sorted by name. south.shp lies in the same directory and must not appear.
  EXPECT_EQ(file_paths(files), (std::vector<std::string>{"./mapping/rx/north.dbf", "./mapping/rx/north.shp",
                                                         "./mapping/rx/north.shx"}));

  // The same field with the same prescription is not announced again; just the record goes out.
  configChanged(config_data(kNorthUuid, "North", 16, "M/rx/north.shp"));
  EXPECT_EQ(ids_of(sent_.take()), std::vector<uint32_t>{0xE0000007});
  // South has no prescription: its announcement lists no file.
  configChanged(config_data(kSouthUuid, "South"));
  sent = sent_.take();
  ASSERT_EQ(ids_of(sent), (std::vector<uint32_t>{0xE0000007, 0xFEA5700C, 0xFEA57007, 0xFEA57008}));
  EXPECT_EQ(sent[3].as<as::ASFieldFile>().file_size(), 0);
}

TEST_F(GatewayTest, APrescriptionUpdateOfAKnownFieldIsAnnouncedWhileActive) {
  put_prescription_files();
  activate();
  sent_.take();
  // The event carries only a path and a uuid, so the name South checked below has to be looked up
  // by the uuid. The second event's uuid leads to no message, which is why a single pair of ids is
  // expected.
  gateway_->processEvent(std::make_shared<RxUpdateEvent>("./mapping/rx/south.shp", kSouthUuid));
  gateway_->processEvent(std::make_shared<RxUpdateEvent>("./mapping/rx/north.shp", "00000000-0000-0000-0000-000000000000"));
  const std::vector<Sent> sent = sent_.take();
  ASSERT_EQ(ids_of(sent), (std::vector<uint32_t>{0xFEA57007, 0xFEA57008}));
  EXPECT_EQ(sent[0].as<as::ASConfig>().cff_config().client(0).farm(0).field(0).name(), "South");
  // South has no .shx or .dbf on disk, so its list holds one path.
  EXPECT_EQ(file_paths(sent[1].as<as::ASFieldFile>()), std::vector<std::string>{"./mapping/rx/south.shp"});
}

TEST_F(GatewayTest, ASessionOpeningSendsTheDeviceTheRecordTheFieldAndCropAndTheConfiguration) {
  activate(7, 4242);
  configChanged(config_data(kNorthUuid, "North"));
  // The change above has already announced North and may have left requests behind. Draining both
  // here means that what is counted below comes from the session's opening alone.
  sent_.take();
  list_requests_.take();
  gateway_->sessionOpened();
  const std::vector<Sent> sent = sent_.take();
  ASSERT_EQ(ids_of(sent), (std::vector<uint32_t>{0xFEA57009, 0xE0000007, 0xFEA5700C, 0xE0010001}));
  const as::ASDevice device = sent[0].as<as::ASDevice>();
  EXPECT_EQ(device.serial_number(), 4242u);
  EXPECT_EQ(device.type(), "Trelix");
  EXPECT_EQ(device.version(), "2017.1.3");
  EXPECT_EQ(device.planting_season_start_month(), 3);
  // The hardware version and the serial number are the two arguments given to activate(), 7 and
  // 4242.
  EXPECT_EQ(device.hardware_version(), 7u);
  EXPECT_EQ(list_requests_.take().size(), 1u);
}

TEST_F(GatewayTest, ASwathDeletionSendsItsIdWithNothingElse) {
  // The test does not call activate(), so the deletion is sent without waiting for activation,
  // unlike a configuration change.
  gateway_->processEvent(std::make_shared<veltrin::event::DeleteSwathEvent>());
  const std::vector<Sent> sent = sent_.take();
  ASSERT_EQ(ids_of(sent), std::vector<uint32_t>{0xE0000009});
  EXPECT_TRUE(sent[0].bytes.empty());
}

TEST_F(GatewayTest, ATimeFromTheCompanionSetsTheClockOnlyWhenLaterThanTheStartOf2014AndNotSetElsewhere) {
  struct Case {
    int64_t time_us;
    bool set_elsewhere;
    bool taken;
  };
  // The limit works on whole seconds. 1'388'793'600'999'999 us is cut to 1'388'793'600 s and
  // refused, while one microsecond more makes 1'388'793'601 s and is taken. The last two rows hold
  // the same time, so there set_elsewhere alone decides.
  const Case cases[] = {
      {0, false, false},
      {-5'000'000, false, false},
      {1'388'793'600'000'000, false, false},
      {1'388'793'600'999'999, false, false},
      {1'388'793'601'000'000, false, true},
      {1'700'000'123'456'789, false, true},
      {1'700'000'123'456'789, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time_us);
    // The cases share one gateway, so the flag, the recorded times and the log are reset before
    // each event. Otherwise lines[0] could belong to the case before.
    links_.clock_set = c.set_elsewhere;
    links_.clock_times.clear();
    take_log_lines();
    gateway_->processEvent(std::make_shared<veltrin::mfi::event::dAroDateTimeEvent>(c.time_us));
    const std::vector<std::string> lines = take_log_line_texts();
    ASSERT_FALSE(lines.empty());
    // This line is logged for refused times too, with the microseconds as received.
    EXPECT_EQ(lines[0], "dAro date/time update: " + std::to_string(c.time_us));
    if (c.taken) {
      // The clock is given whole seconds, the fraction dropped: 1'700'000'123'456'789 us sets
      // 1'700'000'123.
      EXPECT_EQ(links_.clock_times, std::vector<int64_t>{c.time_us / 1'000'000});
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[1], "System date/time set from Cultora:  " +
                              std::string(c.time_us == 1'388'793'601'000'000 ? "2014-01-04 00:00:01 UTC"
                                                                              : "2023-11-14 22:15:23 UTC") +
                              " (1700000000 -> " + std::to_string(c.time_us / 1'000'000) + ")");
    } else {
      EXPECT_TRUE(links_.clock_times.empty());
      EXPECT_EQ(lines.size(), 1u);
    }
  }
}

TEST_F(GatewayTest, WithoutSendCompanionDataTheBusEventsDoNothing) {
  // The option has to be off before activate(), because the start itself depends on it.
  ScopedOption off(opt::send_companion_data, 0);
  activate();
  configChanged(config_data(kNorthUuid, "North"));
  gateway_->processEvent(std::make_shared<veltrin::event::DeleteSwathEvent>());
  gateway_->processEvent(std::make_shared<veltrin::mfi::event::dAroDateTimeEvent>(1'700'000'000'000'000));
  EXPECT_TRUE(sent_.take().empty());
  EXPECT_TRUE(links_.clock_times.empty());
  // Not even the start took place.
  gateway_->sessionOpened();
  // A session's opening is not silenced: the device and the configuration still go out. The record
  // and the field and crop messages are absent although configChanged() was called with North.
  EXPECT_EQ(ids_of(sent_.take()), (std::vector<uint32_t>{0xFEA57009, 0xE0010001}));
}

}  // namespace
}  // namespace companion_test
