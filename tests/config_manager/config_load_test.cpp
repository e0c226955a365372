// Reading a configuration set: the line rules, the section table, the file
// version, the data files before the text, and texts of any length.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "audio/audio_packet.h"
#include "config/display/display_config.h"
#include "config/limits/value_limits.h"
#include "config_manager/config_load_upgrades.h"
#include "config_manager/config_loader.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_text_lines.h"
#include "config_manager/config_writer.h"
#include "config_manager/sound_settings.h"
#include "config_manager/srm_periph_settings.h"
#include "config_manager/test_stand_ops.h"
#include "manager_test_support.h"
#include "support/running_system_event_log.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace config_test {
namespace {

using ThreadComm::CffTextSection;
using ThreadComm::ConfigSection;
using ThreadComm::ConfigTextLine;
using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;

// Exercises configuration reading from the single line up to a whole start-up load. The parsing
// functions are called on plain strings first; the later tests write small files into the working
// folder, load them and look at where the data landed. Client, farm and field lines go to store_,
// planter data to a PlanterConfig given by the caller or to the current ConfigRef, and display,
// sound, peripheral and test-stand settings to state shared by the whole process. Because of that
// shared state, the settings tests have to put the defaults back around each test and between
// cases that depend on them.
TEST(ConfigTextLinesTest, LinesAreCommentsSectionsOrKeysWithValues) {
  struct Case {
    const char* line;
    ConfigTextLine::Kind kind;
    const char* key;
    const char* value;
    bool has_value;
  };
  // The first equals sign splits key from value, so "name=a=b" keeps "a=b". A tab ends the value,
  // a trailing carriage return is dropped, and a byte that is not valid UTF-8 cuts the value off:
  // the two-byte u-umlaut stays whole while the single byte 0xfc leaves only "M". A line with no
  // usable key character, such as " = -- ", is ignored. has_value tells "name=" (empty value) from
  // "flag" (no value at all).
  const Case cases[] = {
      {"# a=b", ConfigTextLine::Kind::kIgnored, "", "", false},
      {"", ConfigTextLine::Kind::kIgnored, "", "", false},
      {" = -- ", ConfigTextLine::Kind::kIgnored, "", "", false},
      {"[Planter Configuration]", ConfigTextLine::Kind::kSection, "", "", false},
      {"num_rows=16", ConfigTextLine::Kind::kKeyValue, "num_rows", "16", true},
      {"name=a=b", ConfigTextLine::Kind::kKeyValue, "name", "a=b", true},
      {"name=", ConfigTextLine::Kind::kKeyValue, "name", "", true},
      {"name=North\t40", ConfigTextLine::Kind::kKeyValue, "name", "North", true},
      {"name=M\xc3\xbcller\r", ConfigTextLine::Kind::kKeyValue, "name", "M\xc3\xbcller", true},
      {"name=M\xfcller", ConfigTextLine::Kind::kKeyValue, "name", "M", true},
      {"flag", ConfigTextLine::Kind::kKeyValue, "flag", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ConfigTextLine parsed = ThreadComm::classify_config_line(c.line);
    EXPECT_EQ(parsed.kind, c.kind);
    EXPECT_EQ(parsed.key, c.key);
    EXPECT_EQ(parsed.value, c.value);
    EXPECT_EQ(parsed.has_value, c.has_value);
  }
}

TEST(ConfigTextLinesTest, SectionsAreFoundByTheirNameAnywhereInTheLine) {
  struct Case {
    const char* line;
    ConfigSection section;
  };
  // Several names share one section: four different headings lead to kPlanter. Names that contain
  // one another must still stay apart: "[Configuration]" is the legacy block although the header's
  // name ends the same way, and "[Field Seed Hybrid Configuration]" is not the seed hybrid table.
  const Case cases[] = {
      {"[Field Map]", ConfigSection::kFieldMap},
      {"[Field Map Data]", ConfigSection::kFieldMap},
      {"[Trelix Orvane Configuration]", ConfigSection::kHeader},
      {"[Configuration]", ConfigSection::kLegacy},
      {"[Field Configurations]", ConfigSection::kCffFields},
      {"[Field Seed Hybrid Configuration]", ConfigSection::kCffSeedHybrids},
      {"[Farm Configurations]", ConfigSection::kCffFarms},
      {"  [Client Configurations] # trailing", ConfigSection::kCffClients},
      {"[Crop Configurations]", ConfigSection::kCropTable},
      {"[Seed Hybrid Configurations]", ConfigSection::kSeedHybridTable},
      {"[Planter Configuration]", ConfigSection::kPlanter},
      {"[PCS Configuration]", ConfigSection::kPlanter},
      {"[Down Force Sensor Calibration]", ConfigSection::kPlanter},
      {"[Fertility Configuration]", ConfigSection::kPlanter},
      {"[Sidedress Configuration]", ConfigSection::kSidedress},
      {"[Display Configuration]", ConfigSection::kDisplay},
      {"[Calvex Ultra Customers]", ConfigSection::kTestStandCustomers},
      {"[SRM Peripherals]", ConfigSection::kSrmPeripherals},
      {"[Sidedress Field Map]", ConfigSection::kNone},
      {"[Something Else]", ConfigSection::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ThreadComm::section_of(c.line), c.section);
  }
  // section_of gives kNone for this heading although it contains "Field Map", so a caller that
  // wants the sidedress map has to ask this separate function.
  EXPECT_TRUE(ThreadComm::is_sidedress_field_map("[Sidedress Field Map]"));
}

TEST(ConfigTextLinesTest, TheSoftwareVersionDecidesTheOlderLayout) {
  struct Case {
    const char* value;
    int major, minor, patch;
    bool old_format;
  };
  // The limit is 8.51.71, the lowest version here that is not old, and the parts are compared in
  // order: 7.99.99 is old although 99 is above 51. Parts left out count as 0, so "8.51" reads as
  // 8.51.0 and falls below the limit, while "8.52" is above it.
  const Case cases[] = {
      {"9", 9, 0, 0, false},           {"8.51", 8, 51, 0, true},  {"8.51.71", 8, 51, 71, false},
      {"8.51.70", 8, 51, 70, true},    {"8.52", 8, 52, 0, false}, {"7.99.99", 7, 99, 99, true},
      {"2017.1.3", 2017, 1, 3, false}, {"8.", 8, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ThreadComm::FileVersion version;
    ThreadComm::read_software_version(c.value, &version);
    EXPECT_EQ(version.major, c.major);
    EXPECT_EQ(version.minor, c.minor);
    EXPECT_EQ(version.patch, c.patch);
    EXPECT_EQ(ThreadComm::is_old_format(version), c.old_format);
  }
  EXPECT_TRUE(ThreadComm::is_old_format(ThreadComm::FileVersion{}));  // no version line: 2.0.0
}

TEST(ConfigTextLinesTest, DataFilePathsEndInDat) {
  EXPECT_TRUE(ThreadComm::is_data_file_path("./simdata/sim_12.dat"));
  EXPECT_TRUE(ThreadComm::is_data_file_path("x.DAT"));
  // The ending alone is not enough: some name has to stand before it. Upper or lower case makes no
  // difference, as the line above shows.
  EXPECT_FALSE(ThreadComm::is_data_file_path(".dat"));
  EXPECT_FALSE(ThreadComm::is_data_file_path("config.txt"));
}

using ConfigLoadTest = ManagerTest;

TEST_F(ConfigLoadTest, EveryLineOfALargeTextIsRead) {
  constexpr int kFields = 20000;  // far more lines than a fixed line budget would allow
  std::string text = "[Trelix Orvane Configuration]\nfile_format=1\n[Field Configurations]\nname\tnumber\n";
  for (int i = 0; i < kFields; ++i) text += "Field " + std::to_string(i) + "\t" + std::to_string(i) + "\n";
  // A second section after the 20000 field lines shows that reading goes on past the long one and
  // still switches sections there.
  text += "[Client Configurations]\nname\nLast Client\n";
  make_folder("config");
  write_file_text("config/config.txt", text);
  ASSERT_TRUE(ThreadComm::load_config_files("./config/config.txt", nullptr, nullptr, 1, 1, nullptr, 1, 0));
  const std::vector<std::string> fields = store_.lines(CffTextSection::kFields);
  // The column heading "name\tnumber" is stored as a line of its own in front of the fields, so
  // 20000 fields give 20001 lines. Numbering starts at 0, which makes 19999 the last one.
  ASSERT_EQ(fields.size(), static_cast<std::size_t>(kFields + 1));
  EXPECT_EQ(fields.back(), "Field 19999\t19999");
  EXPECT_EQ(store_.lines(CffTextSection::kClients), (std::vector<std::string>{"name", "Last Client"}));
  EXPECT_EQ(store_.finished_loads(), 1);
}

TEST_F(ConfigLoadTest, TheDataFilesAreTheAuthorityForWhatTheyHold) {
  make_folder("config");
  // The text and the binary tree hold different things on purpose, a field in one and a client in
  // the other, so what ends up in the store tells which of them was read.
  write_file_text("config/config.txt", "[Field Configurations]\nname\nText Field\n");
  veltrin::protobuf::ClientFarmFieldConfig tree;
  tree.add_client()->set_name("Binary Client");
  write_file_text("config/cff_config.dat", tree.SerializeAsString());
  PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(24);
  write_file_text("config/planter_config.dat", planter.SerializeAsString());

  // No path is passed: the start-up load finds the set under config/ in the working folder. It
  // also puts the planter data in force, which is why the row count is read from ConfigRef below
  // and not from a target object.
  ASSERT_TRUE(ThreadComm::load_startup_config(1, 0, nullptr, 1));
  EXPECT_EQ(store_.binary_loads(), 1);
  EXPECT_EQ(store_.tree().client(0).name(), "Binary Client");
  EXPECT_TRUE(store_.lines(CffTextSection::kFields).empty());  // the text sections were passed over
  EXPECT_EQ(ConfigRef::current().config().planter().num_rows(), 24u);
}

// The planter family of a text, read without and with a binary planter file.
TEST_F(ConfigLoadTest, ThePlanterSectionsAreReadUnlessTheBinaryPlanterFileWins) {
  make_folder("config");
  // planter_num_rows appears twice. The planter section's "DB24" gives 24 rows, and the 12 in the
  // sidedress section must not overwrite it, which the check for 24 below would show. Each table
  // starts with a heading line that names its columns.
  write_file_text("config/config.txt",
                  "[Trelix Orvane Configuration]\nfile_format=1\ndisplay_unit_software_version=2017.1.3\n"
                  "[Crop Configurations]\ncrop_name\tcrop_selected\t\nSoybeans\tYes\t\n"
                  "[Seed Hybrid Configurations]\nseed_hybrid_crop_name\tseed_hybrid_name\t\nSoybeans\tAG 2433\t\n"
                  "[Planter Configuration]\nplanter_num_rows=DB24\ntractor_hitch_offset=3.5,0,0\n"
                  "[Sidedress Configuration]\nplanter_effective_planter_width=48\nplanter_num_rows=12\n");
  PlanterConfig binary;
  binary.mutable_planter()->set_num_rows(32);  // a count the make and type offer
  write_file_text("config/planter_config.dat", binary.SerializeAsString());
  for (const bool with_binary : {false, true}) {
    SCOPED_TRACE(with_binary);
    ThreadComm::ConfigLoadSpec load_request;
    load_request.text_path = "./config/config.txt";
    // Both rounds run with the same files on disk. An empty path means the binary file is not
    // read, so the path alone decides which source wins.
    load_request.planter_path = with_binary ? "./config/planter_config.dat" : "";
    load_request.with_client_farm_field = 0;
    PlanterConfig target;
    ThreadComm::ConfigLoadOutcome outcome;
    ASSERT_TRUE(ThreadComm::read_config_files(load_request, &target, &outcome).ok);
    if (with_binary) {
      EXPECT_EQ(target.planter().num_rows(), 32u);
      // The binary file holds no hitch offset, and the one in the text does not fill the gap: the
      // planter sections are passed over as a whole, not key by key.
      EXPECT_FALSE(target.tractor().hitch_offset().has_x());
      continue;
    }
    EXPECT_EQ(target.planter().num_rows(), 24u);
    // The offset changes sign on its way in: 3.5 in the text becomes -3.5 in the configuration.
    EXPECT_FLOAT_EQ(target.tractor().hitch_offset().x(), -3.5f);
    EXPECT_FLOAT_EQ(target.sidedress().effective_width(), 48);
    ASSERT_EQ(target.crop_size(), 1);
    EXPECT_EQ(target.crop(0).ryzel().name(), "Soybeans");
    ASSERT_EQ(target.crop(0).seed_hybrid_size(), 1);
    EXPECT_EQ(target.crop(0).seed_hybrid(0).ryzel().name(), "AG 2433");
  }
}

// A data file's block: one crop, its keys, its tank slots and planter keys.
TEST_F(ConfigLoadTest, AConfigurationBlockReadsIntoOneCropAndThePlanter) {
  make_folder("config");
  // In this single-section layout crop, tank and planter keys stand side by side. The number at
  // the end of a key counts from 1, so seed_hybrid_name_2 lands at index 1 and
  // population_set_point_3 at index 2.
  write_file_text("config/data.txt",
                  "[Configuration]\ndisplay_unit_software_version=2017.1.3\ncrop_name=Sorghum\n"
                  "seed_hybrid_name_2=Second\npopulation_set_point_3=34000\nplanter_num_rows=12\n");
  ThreadComm::ConfigLoadSpec load_request;
  load_request.text_path = "./config/data.txt";
  load_request.with_client_farm_field = 0;
  PlanterConfig target;
  ThreadComm::ConfigLoadOutcome outcome;
  ASSERT_TRUE(ThreadComm::read_config_files(load_request, &target, &outcome).ok);
  ASSERT_EQ(target.crop_size(), 1);
  EXPECT_EQ(target.crop(0).ryzel().name(), "Sorghum");
  ASSERT_EQ(target.crop(0).seed_hybrid_size(), 2);  // population_set_point_3 adds none
  EXPECT_EQ(target.crop(0).seed_hybrid(1).ryzel().name(), "Second");
  // The list grows to the highest number named: the text gives set point 3 alone, yet there are
  // three entries, and 34000 is the last.
  ASSERT_EQ(target.population().set_point_size(), 3);
  EXPECT_EQ(target.population().set_point(2), 34000);
  EXPECT_EQ(target.planter().num_rows(), 12u);
}

TEST_F(ConfigLoadTest, EmptyOrBrokenDataFilesArePassedOver) {
  struct Case {
    const char* name;
    std::string planter_bytes;
    std::string cff_bytes;
  };
  // Empty bytes parse without error as a protobuf message that holds nothing, so a successful
  // parse does not show that a file has content. The loader has to pass over the empty files just
  // as it does the broken ones, or the text would be left unread.
  const Case cases[] = {
      {"empty files", "", ""},
      {"broken files", "\xff\xff\xff", "\xff\xff\xff"},
      // A planter section and a client declaring 60 MB, holding texts that declare nearly as much.
      {"lengths beyond the bytes", std::string("\x1a\x80\x8e\xce\x1c\x0a\xc0\x8d\xce\x1c\x12\x80\x8d\xce\x1c", 15),
       std::string("\x1a\x80\x8e\xce\x1c\x0a\xc0\x8d\xce\x1c", 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A set written by hand: no manifest.
    std::filesystem::remove_all("config");
    make_folder("config");
    write_file_text("config/config.txt", "[Field Configurations]\nname\nText Field\n");
    write_file_text("config/planter_config.dat", c.planter_bytes);
    write_file_text("config/cff_config.dat", c.cff_bytes);
    // The store is shared by the cases of this loop and its lines add up from load to load, so
    // both numbers are taken before the load and compared as differences. The text adds two lines,
    // the heading "name" and "Text Field".
    const int binary_loads = store_.binary_loads();
    const std::size_t text_lines = store_.lines(CffTextSection::kFields).size();
    ASSERT_TRUE(ThreadComm::load_startup_config(1, 0, nullptr, 1));
    EXPECT_EQ(store_.binary_loads(), binary_loads);
    EXPECT_EQ(store_.lines(CffTextSection::kFields).size(), text_lines + 2);  // the text filled in
    EXPECT_EQ(ConfigRef::current().config().crop_size(), 2);                  // the defaults filled in
  }
}

TEST_F(ConfigLoadTest, FieldsTheStoreHadNoRoomForAreAnErrorAndAnEvent) {
  make_folder("config");
  write_file_text("config/config.txt", "[Field Configurations]\nname\nText Field\n");
  ThreadComm::ConfigLoadSpec load_request;
  load_request.text_path = "./config/config.txt";
  for (const int without_room : {0, 19500}) {
    SCOPED_TRACE(without_room);
    // Made anew in each round and before the load, so the events read below belong to this load
    // and not to the round before.
    RunningSystemEventLog log;
    // The text has one field only, so a count of 19500 can come from nowhere but the store. That
    // shows the loader passes on the store's own figure and does not work it out from the lines it
    // read.
    store_.set_fields_without_room(without_room);
    PlanterConfig target;
    ThreadComm::ConfigLoadOutcome outcome;
    // Lost fields do not make the load fail: ok stays true, and the loss shows only in the
    // outcome's count and in the event. A caller that looks at ok alone would miss it.
    ASSERT_TRUE(ThreadComm::read_config_files(load_request, &target, &outcome).ok);
    EXPECT_EQ(outcome.fields_without_room, without_room);
    std::string events;
    for (const SyslogEventRecord& event : RunningSystemEventLog::events()) {
      events += std::to_string(event.event_code) + ":" + event.details + ";";
    }
    EXPECT_EQ(events, without_room == 0 ? "" : "1:19500 fields not loaded: the field list is full;");
  }
}

TEST_F(ConfigLoadTest, WithoutClientFarmFieldDataTheStoreIsLeftAlone) {
  make_folder("config");
  write_file_text("config/config.txt", "[Field Configurations]\nname\nText Field\n");
  // The seventh argument is 0 here and 1 in the large-text test. It decides whether the client,
  // farm and field sections reach the store; with 0 the load still succeeds, but it neither adds
  // lines nor counts as a finished load there.
  ASSERT_TRUE(ThreadComm::load_config_files("./config/config.txt", nullptr, nullptr, 1, 1, nullptr, 0, 0));
  EXPECT_TRUE(store_.lines(CffTextSection::kFields).empty());
  EXPECT_EQ(store_.finished_loads(), 0);
}

// The display, sound and peripheral settings of the process at their
// defaults, the unit system imperial, nothing waiting for the audio thread.
void reset_load_settings() {
  {
    // Direct access to display_config in these tests is made under this mutex, in a block of its
    // own, so the lock is released before any other function is called.
    std::lock_guard lock(display_config_mutex);
    display_config = display_config_defaults;
  }
  veltrin::config::metric_units_shown.store(0);
  bool sound_seen = false;
  // A flag that is still false marks the key as the first of its section, and the settings then
  // start over from their defaults. One key read this way resets the whole sound group, so the
  // flag must be a fresh one.
  ThreadComm::sound_read_setting("keypress_sound", "Click 2", &sound_seen);
  bool srm_seen = false;
  // The same idea for the peripherals: an empty line read with a fresh flag starts the table over
  // and adds no entry to it.
  ThreadComm::srm_periph_read_line("", &srm_seen);
  reset_test_stand();
}

// Non-default test-stand settings and three customers, the last one added current.
void set_load_test_stand() {
  // A failed ASSERT in a helper returns from the helper only; the test that called it is marked
  // failed but runs on. The customers are added last, so any setter that fails leaves the list
  // short, and the caller's check of the list shows it.
  ASSERT_EQ(ThreadComm::calvex_ultra_set_meter_type(1, nullptr), 1);  // 30 cells with it
  ASSERT_EQ(ThreadComm::calvex_ultra_set_population_set_point(34500.5, nullptr), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_set_row_spacing(22.5f, nullptr), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_set_torque_adjustment(1.5f, nullptr), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_set_print_format(1, nullptr), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_set_memo("Plate 3", nullptr), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_set_header_information(5, "Ames, Iowa", nullptr), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_set_test_number(417), 1);
  // Added out of order on purpose: the list comes back sorted by customer and then by planter, as
  // "Abe/;*Abe/South;Zed/North;". The same customer with another planter is a separate entry.
  ASSERT_EQ(ThreadComm::calvex_ultra_add_customer("Zed", "North"), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_add_customer("Abe", ""), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_add_customer("Abe", "South"), 1);
}

// Hands back a copy, so settings kept from before a reset can be compared with those found after a
// load.
veltrin::config::CalvexUltraSettings load_test_stand_settings() {
  veltrin::config::CalvexUltraSettings settings;
  ThreadComm::calvex_ultra_settings(&settings);
  return settings;
}

// The list as "customer/planter" items, the current one marked "*".
std::string load_test_customers() {
  std::string text;
  for (const veltrin::config::CalvexUltraCustomer& entry : ThreadComm::calvex_ultra_customers()) {
    text += std::string(entry.selected == 1 ? "*" : "") + entry.customer_name.data() + "/" + entry.planter_name.data() +
            ";";
  }
  return text;
}

std::vector<int32_t> take_load_sound_types() {
  std::vector<int32_t> types;
  // Runs until the queue gives null, so it also empties the queue for the next case. The type is
  // copied out before release_packet, since the packet must not be touched after that.
  while (void* memory = ThreadComm::audio_in_pop()) {
    types.push_back(static_cast<const AudioPacket*>(memory)->type);
    release_packet(memory);
  }
  return types;
}

// The packet types a load sends to the audio thread, in the order they arrive. Comparing whole
// vectors makes a missing, repeated or reordered packet fail the test.
const std::vector<int32_t> kLoadSoundRecordTypes = {1, 2, 4, 5, 9, 10, 14, 15};

// Resets the process-wide settings on both sides of each test: before, so that nothing set by
// another test leaks in, and after, so that nothing set here leaks out.
class ConfigLoadSettingsTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    reset_load_settings();
  }
  void TearDown() override {
    reset_load_settings();
    ManagerTest::TearDown();
  }
};

TEST_F(ConfigLoadSettingsTest, SettingsSectionsReadBackWhatWasWritten) {
  load_factory_defaults();
  DisplayConfig written;
  {
    std::lock_guard lock(display_config_mutex);
    display_config.acres_display_mode = 1;
    display_config.time_zone = "Europe/Paris";
    display_config.dashboard_layouts[1][2] = 28;
    display_config.tank_swap_interval = 300;
    // Changed only to prove that it does not come back: after the load the expected value is the
    // default, not 40, while the other display members set here must return as written.
    display_config.manual_backlight_intensity = 40;
    written = display_config;
  }
  veltrin::config::SoundConfig sound;
  sound.alert_volume = 22;
  sound.alarm_sound = 9;
  ASSERT_EQ(ThreadComm::sound_config_apply(sound, true), 1);
  veltrin::config::SrmPeripheralTable table{};
  // The section keeps the present entries in order, from the first position on.
  table[0] = veltrin::config::kSrmPeriphPresent | 0x123456;
  table[1] = veltrin::config::kSrmPeriphPresent | veltrin::config::kSrmPeriphKdose1Expected | 77;
  ASSERT_TRUE(ThreadComm::srm_periph_set_table(table));
  // Served after the table's own save, which nobody waits for.
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  set_load_test_stand();
  const veltrin::config::CalvexUltraSettings test_stand = load_test_stand_settings();
  ASSERT_EQ(load_test_customers(), "Abe/;*Abe/South;Zed/North;");
  ASSERT_EQ(ThreadComm::write_config_files(ThreadComm::CONFIG_WRITE_FULL, "./export.txt", nullptr, nullptr, nullptr),
            1);

  // Without this reset the comparisons below would pass even if the load read nothing, because the
  // values would still be in memory.
  reset_load_settings();
  ASSERT_TRUE(ThreadComm::load_config_files("./export.txt", nullptr, nullptr, 0, 1, nullptr, 1, 0));
  DisplayConfig read;
  get_display_config(&read);
  // The display's own settings are never taken from a loaded text.
  DisplayConfig expected = written;
  expected.manual_backlight_intensity = display_config_defaults.manual_backlight_intensity;
  EXPECT_TRUE(read.equals(expected));
  EXPECT_EQ(ThreadComm::sound_config_get(), sound);
  EXPECT_EQ(ThreadComm::srm_periph_table(), table);
  EXPECT_TRUE(load_test_stand_settings() == test_stand);
  EXPECT_EQ(load_test_customers(), "Abe/;*Abe/South;Zed/North;");
}

// A text on a drive or from the tablet names the update key, the update
// servers, the package key and the system-file folders: the display keeps
// its own, and takes the rest.
TEST_F(ConfigLoadSettingsTest, ALoadedTextNeverSetsTheDisplaysOwnSettings) {
  const std::string own_key(64, 'a');
  {
    std::lock_guard lock(display_config_mutex);
    display_config.software_update_public_key = own_key;
    display_config.software_update_server = "updates.example.net";
    display_config.terravo_package_key = "00112233445566778899aabbccddeeff";
  }
  DisplayConfig before;
  get_display_config(&before);
  // time_zone stands among the display's own settings as the one line that must take effect. It
  // shows that the section was really read and the other lines were left out one by one, not that
  // the section was skipped.
  write_file_text("foreign.txt",
                  "[Trelix Orvane Configuration]\ndisplay_unit_software_version=9.0.0\n"
                  "[Display Configuration]\ntime_zone=Europe/Paris\n"
                  "software_update_public_key=" +
                      std::string(64, 'b') +
                      "\n"
                      "software_update_server=stranger.example.org\n"
                      "software_update_development_server=stranger.example.org\n"
                      "terravo_package_key=ffeeddccbbaa99887766554433221100\n"
                      "terravo_package_iv=Iv-Of-16-Chars!!\n"
                      "network_interfaces_folder=stranger/network\n"
                      "monitor_config_folder=stranger/monitor\n");
  struct Case {
    const char* load;
    int full;
  };
  // As the drive's load and the tablet's import call it.
  const Case cases[] = {{"from a USB drive", 1}, {"imported from the tablet", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load);
    ASSERT_TRUE(ThreadComm::load_config_files("./foreign.txt", nullptr, nullptr, 0, c.full, nullptr, 1, 1));
    DisplayConfig after;
    get_display_config(&after);
    EXPECT_EQ(after.time_zone, "Europe/Paris") << "the rest of the text is loaded";
    // With the one permitted change put back, a single comparison covers the remaining display
    // settings, including the folders and the development server that are not checked by name.
    after.time_zone = before.time_zone;
    // This load starts the settings it holds from their defaults, yet the display's own settings
    // keep the values they had before, not the defaults.
    EXPECT_TRUE(after.equals(before));
    EXPECT_EQ(after.software_update_public_key, own_key);
  }
}

// The display's own files carry them: the start-up load reads them.
TEST_F(ConfigLoadSettingsTest, TheDisplaysOwnFilesSetItsOwnSettings) {
  load_factory_defaults();
  {
    std::lock_guard lock(display_config_mutex);
    display_config.software_update_server = "updates.example.net";
  }
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  // Wipes the server name from memory after the save, so the value found at the end can only have
  // come from the files on disk.
  reset_load_settings();
  ASSERT_TRUE(ThreadComm::load_startup_config(1, 0, nullptr, 1));
  DisplayConfig after;
  get_display_config(&after);
  EXPECT_EQ(after.software_update_server, "updates.example.net");
}

TEST_F(ConfigLoadSettingsTest, EachWriteModeWritesItsSettingsSections) {
  struct Case {
    int mode;
    bool system_settings;  // display, sound and test stand
    bool peripherals;
  };
  // The two columns vary on their own: full writes both groups, planting the peripherals alone,
  // system the settings alone, and field neither.
  const Case cases[] = {
      {ThreadComm::CONFIG_WRITE_FULL, true, true},
      {ThreadComm::CONFIG_WRITE_PLANTING, false, true},
      {ThreadComm::CONFIG_WRITE_FIELD, false, false},
      {ThreadComm::CONFIG_WRITE_SYSTEM, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each mode writes to the same path, so the checks for absent sections rely on the file being
    // replaced and not added to.
    ASSERT_EQ(ThreadComm::write_config_files(c.mode, "./export.txt", nullptr, nullptr, nullptr), 1);
    const std::string text = text_of("export.txt");
    const std::size_t display = text.find("[Display Configuration]\n");
    const std::size_t sound = text.find("[Sound Configuration]\n");
    const std::size_t test_stand = text.find("[Calvex Ultra Configuration]\n");
    const std::size_t customers = text.find("[Calvex Ultra Customers]\n");
    EXPECT_EQ(display != std::string::npos, c.system_settings);
    EXPECT_EQ(sound != std::string::npos, c.system_settings);
    EXPECT_EQ(test_stand != std::string::npos, c.system_settings);
    EXPECT_EQ(customers != std::string::npos, c.system_settings);
    // The order is checked only where the sections exist. For a missing one find gives npos, and
    // comparing npos with npos would fail.
    if (c.system_settings) {
      EXPECT_LT(display, sound);
      EXPECT_LT(sound, test_stand);
      EXPECT_LT(test_stand, customers);
    }
    EXPECT_EQ(text.find("[SRM Peripherals]\n") != std::string::npos, c.peripherals);
  }
}

// A versionless text counts as version 2.0.0: its upgrades rewrite only the
// settings it held, and the sound record reaches the audio thread either way.
TEST_F(ConfigLoadSettingsTest, UpgradesOfAVersionlessTextTouchOnlyTheSettingsItHeld) {
  struct Case {
    const char* name;
    const char* text;
    bool display_upgraded;
    bool sound_upgraded;
  };
  // row_spacing belongs to neither group, so nothing is upgraded in the first case. The last case
  // puts one key of each group into the single older section, and both groups are upgraded from
  // it.
  const Case cases[] = {
      {"no settings keys", "[Configuration]\nrow_spacing=30\n", false, false},
      {"display keys", "[Display Configuration]\nacres_display_mode=Acres B\n", true, false},
      {"sound keys", "[Sound Configuration]\nkeypress_volume=40\n", false, true},
      {"keys of the older single section", "[Configuration]\nacres_display_mode=Acres B\nkeypress_volume=40\n", true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_load_settings();
    DisplayConfig before;
    {
      std::lock_guard lock(display_config_mutex);
      // Both values differ from what the upgrade writes, the default layouts and mode 0, so it is
      // visible whether the upgrade ran. The text names neither of them.
      display_config.dashboard_layouts[0][2] = 28;
      display_config.end_of_pass_summary_mode = 1;
      before = display_config;
    }
    // One flag serves both calls. The first finds it false and starts the sounds from defaults;
    // the second must find it set, or the alert volume of 20 would be lost again.
    bool sound_seen = false;
    ThreadComm::sound_read_setting("alert_volume", "20", &sound_seen);
    ThreadComm::sound_read_setting("alarm_volume", "30", &sound_seen);
    // Clears what the preparation above may have queued, so the sound packets counted at the end
    // come from the load alone.
    drain_everything();
    write_file_text("demo.txt", c.text);

    ASSERT_TRUE(ThreadComm::load_config_files("./demo.txt", nullptr, nullptr, 1, 1, nullptr, 0, 0));
    DisplayConfig after;
    get_display_config(&after);
    if (c.display_upgraded) {
      EXPECT_EQ(after.dashboard_layouts, default_dashboard_layouts());
      EXPECT_EQ(after.end_of_pass_summary_mode, 0);
    } else {
      EXPECT_TRUE(after.equals(before));
    }
    const veltrin::config::SoundConfig sound = ThreadComm::sound_config_get();
    // The text sets only keypress_volume, but the upgrade rewrites volumes it does not name: 20
    // becomes 70 and 30 becomes 100. Without sound keys in the text both stay as prepared.
    EXPECT_EQ(sound.alert_volume, c.sound_upgraded ? 70 : 20);
    EXPECT_EQ(sound.alarm_volume, c.sound_upgraded ? 100 : 30);
    EXPECT_EQ(take_load_sound_types(), kLoadSoundRecordTypes);
  }
}

TEST_F(ConfigLoadSettingsTest, ALoadWithClientFarmFieldDataStartsTheSettingsItHoldsFromDefaults) {
  {
    std::lock_guard lock(display_config_mutex);
    display_config.dashboard_layouts[0][2] = 28;
    display_config.acres_display_mode = 1;
  }
  // The version line matters: without it the text would count as 2.0.0 and the upgrades would have
  // a part in the result. The two settings changed above are not named here, so they have to fall
  // back to their defaults.
  write_file_text("plain.txt",
                  "[Trelix Orvane Configuration]\ndisplay_unit_software_version=9.0.0\n"
                  "[Display Configuration]\ntime_zone=Europe/Paris\n");
  ASSERT_TRUE(ThreadComm::load_config_files("./plain.txt", nullptr, nullptr, 0, 1, nullptr, 1, 0));
  DisplayConfig expected = display_config_defaults;
  expected.time_zone = "Europe/Paris";
  DisplayConfig after;
  get_display_config(&after);
  EXPECT_TRUE(after.equals(expected));
  EXPECT_TRUE(take_load_sound_types().empty());  // the file held no sound settings
}

TEST_F(ConfigLoadSettingsTest, AnOldPlanterFileIsUpgradedByTheVersionItsTextNames) {
  struct Case {
    const char* version;
    float integral_constant;
  };
  // The limit lies between these two versions: at 3.61.25 the stored 0.7 is replaced by 0.1, and
  // from 3.61.26 on it is kept.
  const Case cases[] = {{"3.61.25", 0.1f}, {"3.61.26", 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    PlanterConfig old;
    old.mutable_lintrel()->set_integral_constant(0.7f);
    write_file_text("old_planter.dat", old.SerializeAsString());
    // The text holds nothing but the version, and the value to upgrade is in the binary file. So
    // the upgrade of the planter data has to wait until the text's version is known.
    write_file_text("old.txt",
                    std::string("[Trelix Orvane Configuration]\ndisplay_unit_software_version=") + c.version + "\n");
    ThreadComm::ConfigLoadSpec load_request;
    load_request.text_path = "./old.txt";
    load_request.planter_path = "./old_planter.dat";
    load_request.with_client_farm_field = 0;
    PlanterConfig target;
    ThreadComm::ConfigLoadOutcome outcome;
    ASSERT_TRUE(ThreadComm::read_config_files(load_request, &target, &outcome).ok);
    EXPECT_FLOAT_EQ(target.lintrel().integral_constant(), c.integral_constant);
  }
}

// The test stand's upgrade follows the version of a text that holds its
// settings; a text without them leaves the settings and the list alone.
TEST_F(ConfigLoadSettingsTest, TheTestStandIsUpgradedOnlyWhenTheTextHoldsItsSettings) {
  const std::string kSettings =
      "[Calvex Ultra Configuration]\ncalvex_ultra_test_number=7\ncalvex_ultra_cells_per_revolution=30\n"
      "[Calvex Ultra Customers]\ncalvex_ultra_customer_name\tcalvex_ultra_planter_name\t\nZed\t\t\nAbe\tP\t\n";
  struct Case {
    const char* name;
    const char* version;  // null: no version line
    bool settings;
    bool test_log;
    uint32_t test_number;
    uint32_t cells;
    const char* customers;
  };
  // Two upgrades with different limits are at work. The test number 7 goes back to 1 at 3.0.0
  // unless the test log exists, and is kept from 3.1.0 on. The 30 cells become 12 at 3.0.0 and at
  // 3.1.0 alike, log or no log, and stay 30 at 3.4.0. The first case expects the prepared 9, 30
  // and "Old" untouched.
  const Case cases[] = {
      {"no test-stand sections", "3.0.0", false, false, 9, 30, "Old/;"},
      {"no version: 2.0.0", nullptr, true, false, 1, 12, "Abe/P;Zed/;"},
      {"3.0 without the test log", "3.0.0", true, false, 1, 12, "Abe/P;Zed/;"},
      {"3.0 with the test log", "3.0.0", true, true, 7, 12, "Abe/P;Zed/;"},
      {"3.1", "3.1.0", true, false, 7, 12, "Abe/P;Zed/;"},
      {"3.4", "3.4.0", true, false, 7, 30, "Abe/P;Zed/;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_load_settings();
    bool seen = false;
    // A starting state unlike anything in the text: 9 against 7 and "Old" against Zed and Abe, so
    // a case shows whether the settings were left alone or replaced.
    ThreadComm::calvex_ultra_read_setting("calvex_ultra_test_number", "9", &seen);
    ThreadComm::calvex_ultra_read_setting("calvex_ultra_cells_per_revolution", "30", &seen);
    bool customers_seen = false;
    // The first line read with a fresh flag is the heading that names the columns; only the next
    // one, "Old", becomes a customer.
    ThreadComm::calvex_ultra_read_customer_line("calvex_ultra_customer_name\t", &customers_seen);
    ThreadComm::calvex_ultra_read_customer_line("Old\t", &customers_seen);
    // The log written for one case would otherwise still be there for the next and change its
    // expected test number.
    std::filesystem::remove_all("data");
    if (c.test_log) {
      make_folder("data");
      // The content is no real database, so the upgrade can go only by the file being there.
      write_file_text("data/calvex_ultra_data.db", "log");
    }
    std::string text = "[Trelix Orvane Configuration]\n";
    if (c.version != nullptr) text += std::string("display_unit_software_version=") + c.version + "\n";
    if (c.settings) text += kSettings;
    write_file_text("stand.txt", text);

    ThreadComm::ConfigLoadSpec load_request;
    load_request.text_path = "./stand.txt";
    PlanterConfig target;
    ThreadComm::ConfigLoadOutcome outcome;
    // Only planter data goes into target. The test-stand settings and customers land in the
    // process's own state even on this call, which is why the helpers read them from there.
    ASSERT_TRUE(ThreadComm::read_config_files(load_request, &target, &outcome).ok);
    const veltrin::config::CalvexUltraSettings settings = load_test_stand_settings();
    EXPECT_EQ(settings.test_number, c.test_number);
    EXPECT_EQ(settings.cells_per_revolution, c.cells);
    EXPECT_EQ(load_test_customers(), c.customers);
  }
}

TEST(ConfigLoadPopupTest, DroppedCropsAndHybridsAreCountedWithTheirNouns) {
  struct Case {
    unsigned crops;
    int hybrids;
    const char* text;
  };
  // With nothing dropped the text is empty. As soon as one count is above zero both are named, a
  // zero included, and the singular is used for exactly 1: "0 crops" but "1 crop".
  const Case cases[] = {
      {0, 0, ""},
      {1, 2, "1 crop and 2 hybrids did not match the list of known crops/hybrids and were not imported."},
      {2, 1, "2 crops and 1 hybrid did not match the list of known crops/hybrids and were not imported."},
      {0, 3, "0 crops and 3 hybrids did not match the list of known crops/hybrids and were not imported."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThreadComm::dropped_crops_text(c.crops, c.hybrids), c.text);
  }
}

}  // namespace
}  // namespace config_test
