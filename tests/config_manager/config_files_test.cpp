// The configuration files: the header, temporary files and renames, the
// file lock, a write onto a full drive, exports, daily backups, the start-up
// order of the working and factory sets, and the old data file migration.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "config/change_set/change_set.h"
#include "config/display/display_config_text.h"
#include "config/planter/normalise_planter_config.h"
#include "config/text/column_tables/crop_table.h"
#include "config/text/column_tables/seed_hybrid_table.h"
#include "config/text/planter_keys/planter_text.h"
#include "config_manager/config_backup.h"
#include "config_manager/config_file_lock.h"
#include "config_manager/config_loader.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_writer.h"
#include "config_manager/sound_settings.h"
#include "config_manager/srm_periph_settings.h"
#include "config_manager/test_stand_ops.h"
#include "ct_generated/ct_wrappers.h"
#include "manager_test_support.h"
#include "support/written_text.h"

namespace config_test {
namespace {

namespace fs = std::filesystem;
using ThreadComm::CalendarDate;
using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;

veltrin::protobuf::ClientFarmFieldConfig tree_with_field(const std::string& name) {
  veltrin::protobuf::ClientFarmFieldConfig tree;
  tree.add_client()->set_name("Client");
  tree.mutable_client(0)->add_farm()->set_name("Farm");
  tree.mutable_client(0)->mutable_farm(0)->add_field()->set_name(name);
  return tree;
}

// Sets nothing but the row count, so the count alone tells which data file a loaded configuration
// came from.
PlanterConfig config_with_rows(uint32_t rows) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  return config;
}

// Counts every entry directly in the folder, subfolders included, without going into them. A
// missing folder makes the iterator throw.
int file_count(const std::string& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

using ConfigFilesTest = ManagerTest;

TEST_F(ConfigFilesTest, ASaveWritesTheHeaderAndBothDataFilesThroughTemporaryNames) {
  store_.set_tree(tree_with_field("North 40"));
  load_factory_defaults();

  // The planter family in file order: crops, hybrids, planter, sidedress and
  // PCS, then after the SRM peripherals the advanced, down-force, WM and
  // fertility sections.
  const PlanterConfig saved = saved_planter_config();
  // The expected text is built with the same section writers from the saved configuration. The
  // test therefore pins down the header, the order of the sections and that nothing stands between
  // them, rather than the content of each section.
  std::string crops_and_planter;
  veltrin::config::write_crop_config_table(&crops_and_planter, saved);
  veltrin::config::write_seed_hybrid_config_table(&crops_and_planter, saved);
  veltrin::config::write_planter_config_section(&crops_and_planter, saved, 0);
  veltrin::config::write_planter_config_section(&crops_and_planter, saved, 1);
  std::string pcs;
  veltrin::config::write_key_table_section(&pcs, veltrin::config::KeyTable::kPcs, saved,
                                           veltrin::config::TextBlock::kConfigText);
  std::string system_sections;
  // The list order is the file order, since the pieces are appended and then compared with the
  // file as one string.
  for (const auto table : {veltrin::config::KeyTable::kAdvanced, veltrin::config::KeyTable::kDownForce,
                           veltrin::config::KeyTable::kWm, veltrin::config::KeyTable::kFertility}) {
    veltrin::config::write_key_table_section(&system_sections, table, saved, veltrin::config::TextBlock::kConfigText);
  }
  // Guards against a comparison of nothing with nothing: if the writer produced no crop table, the
  // file and the expected text could still agree.
  ASSERT_NE(crops_and_planter.find("[Crop Configurations]\n"), std::string::npos);
  EXPECT_EQ(text_of("config/config.txt"),
            "[Trelix Orvane Configuration]\n"
            "file_format=1\n"
            "display_unit_software_version=2017.1.3\n"
            "display_unit_hardware_version=0\n"
            "display_unit_serial_number=0\n"
            "[Field Configurations]\n"
            "North 40\n" +
                crops_and_planter + pcs + written_text(&ThreadComm::srm_periph_write_section) + system_sections +
                written_text(&write_display_config_section) + written_text(&ThreadComm::sound_write_section) +
                written_text(&ThreadComm::calvex_ultra_write_sections));
  // The defaults as the load's upgrades leave them.
  ThreadComm::ConfigLoadSpec factory;
  factory.text_path = "./etc/config.txt";
  factory.with_client_farm_field = 0;
  PlanterConfig initialised;
  ThreadComm::ConfigLoadOutcome outcome;
  // Reads the factory text a second time, independently of the manager. The planter data on disk
  // must match that result byte for byte.
  ASSERT_TRUE(ThreadComm::read_config_files(factory, &initialised, &outcome).ok);
  EXPECT_EQ(saved_planter_config().SerializeAsString(), initialised.SerializeAsString());
  EXPECT_EQ(text_of("config/cff_config.dat"), tree_with_field("North 40").SerializeAsString());
  EXPECT_TRUE(fs::exists("config/config.manifest"));
  EXPECT_EQ(file_count("config"), 4);  // the set and its manifest: no temporary file or journal left behind
}

TEST_F(ConfigFilesTest, WithoutTheStoreTheClientFarmFieldFileOnDiskIsKept) {
  load_factory_defaults();
  // Plain marker text instead of real data, so that any rewrite by the save would show.
  write_file_text("config/cff_config.dat", "the store's own data");
  ThreadComm::set_client_farm_field_files(nullptr);
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  EXPECT_EQ(text_of("config/cff_config.dat"), "the store's own data");
  // Puts the fixture's store back in use after the null set above.
  ThreadComm::set_client_farm_field_files(&store_);
}

// Numbers the fields from 0, the first coming from tree_with_field. A count of 20000 ends at Field
// 19999 and makes this data file larger than the other two.
veltrin::protobuf::ClientFarmFieldConfig tree_with_fields(int count) {
  veltrin::protobuf::ClientFarmFieldConfig tree = tree_with_field("Field 0");
  for (int i = 1; i < count; ++i) {
    tree.mutable_client(0)->mutable_farm(0)->add_field()->set_name("Field " + std::to_string(i));
  }
  return tree;
}

// In the order of writing, each file in turn is the first that does not fit.
TEST_F(ConfigFilesTest, AWriteOntoAFullDriveLeavesThePreviousFilesByteForByte) {
  struct Case {
    const char* first_too_large;
    int fields;
    int crops;
    // The largest file size that still fits, from the sizes of the set.
    std::uintmax_t (*limit)(std::uintmax_t text, std::uintmax_t planter);
  };
  const Case cases[] = {
      {"config.txt", 1, 0, [](std::uintmax_t, std::uintmax_t) -> std::uintmax_t { return 64; }},
      // The text, carrying the crop table, is larger than the planter data,
      // so at this limit neither fits.
      {"planter_config.dat", 1, 40, [](std::uintmax_t, std::uintmax_t planter) { return planter - 1; }},
      {"cff_config.dat", 20000, 0, [](std::uintmax_t text, std::uintmax_t planter) { return std::max(text, planter); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_too_large);
    store_.set_tree(tree_with_fields(c.fields));
    load_factory_defaults();
    // More crops make the planter data larger.
    if (c.crops > 0) {
      // A copy and not a reference, because the commit below replaces the configuration in force.
      // The crop list is set as a whole, the present crops first and then 40 more copies of the
      // first one.
      const PlanterConfig current = veltrin::config::ConfigRef::current().config();
      commit([&c, &current](PlanterConfig& config) {
        *config.mutable_crop() = current.crop();
        for (int i = 0; i < c.crops; ++i) *config.add_crop() = current.crop(0);
      });
    }
    // Read after the last change, since both the size limit and the comparison in the child
    // process rest on these bytes.
    const std::string text_before = text_of("config/config.txt");
    const std::string planter_before = text_of("config/planter_config.dat");
    const std::string cff_before = text_of("config/cff_config.dat");
    const std::uintmax_t limit = c.limit(text_before.size(), planter_before.size());
    // Makes sure the named file really is too large, as otherwise the write could succeed and the
    // case would show nothing. For the planter data the limit is its size less one, so it misses
    // by a single byte.
    ASSERT_GT(fs::file_size(std::string("config/") + c.first_too_large), limit);

    // The drive fills up after limit bytes of any one file.
    // In a process started afresh: a forked copy of this threaded process
    // can block for ever on a lock another thread held at the fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Executed in the child process, because the size limit applies to the whole process and would
    // hinder every later write of this one.
    const auto on_a_full_drive = [&] {
      // Going past the limit raises this signal, which ends the process by default. When it is
      // ignored the write call fails with an error instead, and the writer's own handling of a
      // failed write gets its turn.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit file_size{limit, limit};
      setrlimit(RLIMIT_FSIZE, &file_size);
      std::string message;
      const int written =
          ThreadComm::write_config_files(ThreadComm::CONFIG_WRITE_FULL, "./config/config.txt",
                                         "./config/planter_config.dat", "./config/cff_config.dat", &message);
      // Exit code 1 means that the write did not report the failure as expected, and 2 below that
      // the files were altered or something was left behind.
      if (written != 0 || message != "Error saving the updated configuration data.") std::_Exit(1);
      const bool kept =
          text_of("config/config.txt") == text_before && text_of("config/planter_config.dat") == planter_before &&
          text_of("config/cff_config.dat") == cff_before && file_count("config") == 4;  // with the manifest
      std::_Exit(kept ? 0 : 2);
    };
    EXPECT_EXIT(on_a_full_drive(), ::testing::ExitedWithCode(0), "");
  }
}

TEST_F(ConfigFilesTest, AnotherWriterMakesExportsFailButASaveWaitsForIt) {
  load_factory_defaults();
  ThreadComm::ConfigFileLock& lock = ThreadComm::config_file_lock();
  lock.lock();  // a backup or an export at work
  std::string message = "untouched";
  // A direct write gives up at once while another holds the lock: it returns 0 and leaves the
  // message as it was. Compare the save below, which waits.
  EXPECT_EQ(ThreadComm::write_config_files(ThreadComm::CONFIG_WRITE_FULL, "./x/config.txt", nullptr, nullptr, &message),
            0);
  EXPECT_EQ(message, "untouched");

  {
    // Released without waiting: the manager applies it and its save waits for the lock.
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> change;
    change->mutable_planter()->set_num_rows(8);
  }
  while (lock.waiting() == 0) std::this_thread::yield();
  // Asked for on another thread, since the request cannot finish while this thread holds the lock
  // and would otherwise deadlock the test.
  auto save = std::async(std::launch::async, [] { return ThreadComm::config_request_save(); });
  EXPECT_EQ(save.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  lock.unlock();
  EXPECT_TRUE(save.get().ok);
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 8u);
}

TEST_F(ConfigFilesTest, AUsbExportWaitsForAWriterAtWork) {
  load_factory_defaults();
  ThreadComm::ConfigFileLock& lock = ThreadComm::config_file_lock();
  lock.lock();  // a save at work
  auto exported = std::async(std::launch::async, [] {
    std::string message;
    const int result =
        ThreadComm::export_config_files(ThreadComm::CONFIG_WRITE_SYSTEM, "Trelix Orvane", "sys.cfg", "", "", &message);
    return std::make_pair(result, message);
  });
  // An export that fails at once ends without waiting.
  while (lock.waiting() == 0 && exported.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
    std::this_thread::yield();
  }
  // Shows that the loop ended because the export is waiting and not because it had already
  // finished.
  EXPECT_EQ(exported.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  lock.unlock();
  const auto [result, message] = exported.get();
  EXPECT_EQ(result, 1);
  EXPECT_NE(message.find("sys.cfg"), std::string::npos) << message;
  EXPECT_TRUE(fs::exists("usb/Trelix Orvane/sys.cfg"));
}

TEST_F(ConfigFilesTest, ExportsWriteOnlyTheDataFilesOfTheFullMode) {
  load_factory_defaults();
  struct Case {
    int mode;
    bool data_files;
    const char* message;
  };
  const Case cases[] = {
      {ThreadComm::CONFIG_WRITE_FULL, true, "Successfully exported the configuration to config.txt"},
      {ThreadComm::CONFIG_WRITE_PLANTING, false, "Successfully exported the planting configuration to config.txt"},
      {ThreadComm::CONFIG_WRITE_FIELD, false, "Successfully exported the configuration to config.txt"},
      {ThreadComm::CONFIG_WRITE_SYSTEM, false, "Successfully exported the system configuration to config.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each mode gets a folder of its own, so the file counts are not mixed up with those of the
    // mode before.
    const std::string name = "export" + std::to_string(c.mode);
    const std::string folder = "usb/" + name;
    std::string message;
    EXPECT_EQ(ThreadComm::export_config_files(c.mode, name, "config.txt", "planter.dat", "cff.dat", &message), 1);
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(fs::exists(folder + "/config.txt"));
    EXPECT_EQ(fs::exists(folder + "/planter.dat"), c.data_files);
    EXPECT_EQ(fs::exists(folder + "/cff.dat"), c.data_files);
    // The full mode leaves the text and two data files, the others the text alone. Exports carry
    // no manifest, unlike the working set, and no temporary file may remain.
    EXPECT_EQ(file_count(folder), c.data_files ? 3 : 1);
  }
}

TEST_F(ConfigFilesTest, WithoutAUsbMountPointNothingIsExportedOrLoaded) {
  load_factory_defaults();
  // A regular file under the name of the mount point, so the folder cannot be created there.
  write_file_text("usb", "a plain file where the drive is mounted");
  std::string message;
  EXPECT_EQ(ThreadComm::export_config_files(ThreadComm::CONFIG_WRITE_FULL, "export", "config.txt", "planter.dat",
                                            "cff.dat", &message),
            0);
  EXPECT_EQ(message, "Error creating USB mount point.");
  // The load is expected to fail with the same text as the export, so the old message must go
  // first or the check could pass on it.
  message.clear();
  EXPECT_FALSE(ThreadComm::load_config_from_usb("export/config.txt", 1, &message));
  EXPECT_EQ(message, "Error creating USB mount point.");
}

TEST_F(ConfigFilesTest, AnExportedTextLoadsBackFromTheUsbDrive) {
  store_.set_tree(tree_with_field("North 40"));
  load_factory_defaults();
  ASSERT_EQ(ThreadComm::export_config_files(ThreadComm::CONFIG_WRITE_FIELD, "fields", "config.txt", "", "", nullptr),
            1);
  // Replaces the exported tree, so that North 40 can come back only from the file.
  store_.set_tree(tree_with_field("Other"));

  std::string message;
  ASSERT_TRUE(ThreadComm::load_config_from_usb("fields/config.txt", 1, &message));
  EXPECT_EQ(message, "Successfully loaded the configuration file.");
  const auto fields = store_.lines(ThreadComm::CffTextSection::kFields);
  ASSERT_FALSE(fields.empty());
  // Tests for a line that begins with the name, as further columns may follow it. The last line is
  // used because the section can open with heading lines.
  EXPECT_EQ(fields.back().rfind("North 40", 0), 0u) << fields.back();
  EXPECT_FALSE(ThreadComm::load_config_from_usb("missing/config.txt", 1, &message));
}

TEST_F(ConfigFilesTest, NamesLeadingOffTheUsbDriveAreRefused) {
  load_factory_defaults();
  make_folder("usb/trap");
  make_folder("outside");
  write_file_text("outside/config.txt", "[Field Configurations]\nname\nFrom Outside\n");
  // A relative link is resolved from the folder it stands in: from usb, one step up leads to
  // outside. The link in usb/trap needs two steps up for the same place.
  fs::create_symlink("../outside", "usb/away");
  // Stands where the writer would create its temporary file for config.txt. The target does not
  // exist yet, so a write that followed the link would create stolen.txt and give itself away.
  fs::create_symlink("../../outside/stolen.txt", "usb/trap/temporary-config.txt");
  const std::string outside = fs::absolute("outside").string();
  const std::string refused = "Only files and folders on the USB drive can be used.";

  struct ExportCase {
    const char* what;
    std::string folder, text, planter;
  };
  const ExportCase exports[] = {
      {"a folder above the drive", "../outside", "config.txt", ""},
      {"an absolute folder", outside, "config.txt", ""},
      {"a folder through a link leading out", "away/new", "config.txt", ""},
      {"a text name above the folder", "fine", "../../outside/config.txt", ""},
      {"a data file name above the folder", "fine", "config.txt", "../../outside/planter.dat"},
  };
  for (const ExportCase& c : exports) {
    SCOPED_TRACE(c.what);
    std::string message;
    EXPECT_EQ(ThreadComm::export_config_files(ThreadComm::CONFIG_WRITE_FULL, c.folder, c.text, c.planter, "", &message),
              0);
    EXPECT_EQ(message, refused);
    // The one file is the config.txt put there at the start, so nothing was added, whether under
    // its final or a temporary name.
    EXPECT_EQ(file_count("outside"), 1);
    // The names are checked before any folder is made: even when the folder itself is acceptable
    // and only a file name leads out, it is not created.
    EXPECT_FALSE(fs::exists("usb/fine"));
  }

  struct LoadCase {
    const char* what;
    std::string path;
  };
  const LoadCase loads[] = {
      {"a path above the drive", "../outside/config.txt"},
      {"an absolute path", outside + "/config.txt"},
      {"a path through a link leading out", "away/config.txt"},
  };
  for (const LoadCase& c : loads) {
    SCOPED_TRACE(c.what);
    std::string message;
    EXPECT_FALSE(ThreadComm::load_config_from_usb(c.path, 1, &message));
    EXPECT_EQ(message, refused);
    // The refused file holds a field of its own, so a load that read it before refusing would
    // leave that name in the store.
    for (const std::string& line : store_.lines(ThreadComm::CffTextSection::kFields)) EXPECT_NE(line, "From Outside");
  }

  // A link in the place of a temporary file is not written through.
  std::string message;
  // Folder and file name both pass the name check here, so the failure comes later, at the opening
  // of the temporary file, and has a different message.
  EXPECT_EQ(ThreadComm::export_config_files(ThreadComm::CONFIG_WRITE_FIELD, "trap", "config.txt", "", "", &message), 0);
  EXPECT_EQ(message, "Error opening configuration data file.");
  EXPECT_FALSE(fs::exists("outside/stolen.txt"));
}

TEST_F(ConfigFilesTest, OneBackupSetPerDay) {
  load_factory_defaults();
  const CalendarDate day{2017, 3, 16};
  ASSERT_EQ(ThreadComm::backup_config_files(day), 1);
  EXPECT_EQ(text_of("config/backup/2017-03-16.config"), text_of("config/config.txt"));
  EXPECT_EQ(text_of("config/backup/2017-03-16.planter_config"), text_of("config/planter_config.dat"));
  EXPECT_EQ(text_of("config/backup/2017-03-16.cff_config"), text_of("config/cff_config.dat"));
  // A second backup on the same day also reports success but adds no files: the set stays at three
  // copies and a manifest. The next day brings the folder to eight.
  ASSERT_EQ(ThreadComm::backup_config_files(day), 1);
  EXPECT_EQ(file_count("config/backup"), 4);  // with the day's manifest
  ASSERT_EQ(ThreadComm::backup_config_files(CalendarDate{2017, 3, 17}), 1);
  EXPECT_EQ(file_count("config/backup"), 8);
  EXPECT_TRUE(fs::exists("config/backup/2017-03-17.cff_config"));
}

TEST_F(ConfigFilesTest, APlainFileInThePlaceOfTheBackupFolderMakesWayForIt) {
  load_factory_defaults();
  // A regular file blocks the folder's name. The backup has to replace it, which the date-named
  // file below can only show if a real folder now stands there.
  write_file_text("config/backup", "not a folder");
  ASSERT_EQ(ThreadComm::backup_config_files(CalendarDate{2020, 1, 2}), 1);
  EXPECT_TRUE(fs::is_regular_file("config/backup/2020-01-02.config"));
}

TEST_F(ConfigFilesTest, StartUpTakesTheWorkingSetThenTheFactoryCombinations) {
  struct Case {
    const char* name;
    bool working_text;
    bool working_planter;
    bool factory_planter;
    // The factory data's 12 rows are not expected in any case. Once the factory text has opened
    // without working planter data, the result is the default of 16, even though factory planter
    // data lies beside it.
    uint32_t expected_rows;
  };
  // Working planter data has 24 rows, factory planter data 12. The factory
  // text always opens, so the second and third factory combinations are
  // reached only when it cannot be read.
  const Case cases[] = {
      {"working set", true, true, true, 24},
      {"factory text with the working planter data", false, true, true, 24},
      {"factory text, no working planter data: the defaults", false, false, true, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both folders are built afresh for each case. The load writes its result back as the working
    // set, so the files of one case would otherwise decide the next.
    fs::remove_all("config");
    fs::remove_all("etc");
    make_folder("config");
    make_folder("etc");
    // An empty text is enough to open and read, and it sets no row count that could hide which
    // planter data was taken.
    write_file_text("etc/config.txt", "");
    if (c.working_text) write_file_text("config/config.txt", "");
    if (c.working_planter) write_file_text("config/planter_config.dat", config_with_rows(24).SerializeAsString());
    if (c.factory_planter) write_file_text("etc/planter_config.dat", config_with_rows(12).SerializeAsString());
    ASSERT_TRUE(ThreadComm::load_startup_config(1, 1, nullptr, 1));
    EXPECT_EQ(ConfigRef::current().config().planter().num_rows(), c.expected_rows);
    // The loaded configuration becomes the working set.
    EXPECT_EQ(saved_planter_config().planter().num_rows(), c.expected_rows);
    EXPECT_TRUE(fs::exists("config/config.txt"));
    EXPECT_TRUE(fs::exists("config/cff_config.dat"));
  }
}

TEST_F(ConfigFilesTest, NoLoadableSetLeavesTheFilesAlone) {
  make_folder("config");
  // Planter data with no configuration text beside it does not make a loadable set.
  write_file_text("config/planter_config.dat", config_with_rows(24).SerializeAsString());
  EXPECT_FALSE(ThreadComm::load_startup_config(1, 1, nullptr, 1));
  // Without a successful load nothing overwrites the planter data on disk.
  commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(6); });
  // The save is refused because no load has succeeded. The 24 rows on disk therefore outlast the
  // commit of 6, which lives in memory alone.
  EXPECT_FALSE(ThreadComm::config_request_save().ok);
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 24u);
}

TEST_F(ConfigFilesTest, TheOldClientFarmFieldFileIsMigratedOnce) {
  make_folder("config");
  // The old file is in the protocol buffer text form with its former names, while the new one is
  // binary, so the migration has to convert and cannot just copy.
  const std::string old_text =
      "clientConfig { client_name: \"C\" farmConfig { farm_name: \"F\" fieldConfig { field_name: \"Old Field\" } } }\n";
  write_file_text("config/cff_config.txt", old_text);
  ThreadComm::prepare_config_stores();
  veltrin::protobuf::ClientFarmFieldConfig converted;
  ASSERT_TRUE(converted.ParseFromString(text_of("config/cff_config.dat")));
  EXPECT_EQ(converted.client(0).farm(0).field(0).name(), "Old Field");
  EXPECT_EQ(text_of("config/cff_config.txt"), old_text);

  // A marker in place of real data. The old text file is still there, so a second migration would
  // overwrite the marker; the existing data file must prevent that.
  write_file_text("config/cff_config.dat", "newer");
  ThreadComm::prepare_config_stores();
  EXPECT_EQ(text_of("config/cff_config.dat"), "newer");
}

TEST_F(ConfigFilesTest, SaveLoadBackupAndRestoreRoundTrip) {
  store_.set_tree(tree_with_field("Home"));
  load_factory_defaults();
  commit([](PlanterConfig& overlay) {
    overlay.mutable_planter()->set_num_rows(24);
    overlay.mutable_tractor()->mutable_gps_offset()->set_y(1.5f);
  });
  // Taken before the next edit, so the backup has 24 rows while the working set goes on to 12.
  ASSERT_EQ(ThreadComm::backup_config_files(CalendarDate{2021, 5, 1}), 1);
  const std::string backed_up = text_of("config/planter_config.dat");

  // A later edit that also empties a list the defaults fill, then a fresh
  // start of the manager: the emptied list stays empty.
  ASSERT_GT(ConfigRef::current().config().variable_rate().sidedress_serial_drive_size(), 0);
  {
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> change;
    change->mutable_planter()->set_num_rows(12);
    // An emptied list looks just like an untouched one in a protocol buffer message, so the
    // clearing is recorded in a field of its own. Without that the defaults could fill the list
    // again at the next load.
    change->mutable_variable_rate()->mutable_cleared_sidedress_serial_drive();
  }
  // The change set above was released without waiting. This request has to succeed before the
  // manager stops, so that the edit is on disk for the restart.
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  ThreadComm::DUConfigManagerImpl::stop();
  ThreadComm::DUConfigManagerImpl::start();
  // Empties the store in memory, so the Home field found afterwards must have come from the file.
  store_.set_tree({});
  ASSERT_TRUE(ThreadComm::load_startup_config(1, 1, nullptr, 1));
  EXPECT_EQ(ConfigRef::current().config().planter().num_rows(), 12u);
  EXPECT_EQ(ConfigRef::current().config().variable_rate().sidedress_serial_drive_size(), 0);
  EXPECT_EQ(store_.tree().SerializeAsString(), tree_with_field("Home").SerializeAsString());

  ASSERT_TRUE(ThreadComm::load_config_files("./config/backup/2021-05-01.config",
                                            "./config/backup/2021-05-01.planter_config",
                                            "./config/backup/2021-05-01.cff_config", 0, 1, nullptr, 1, 1));
  // The load normalises the restored configuration: the commit above changed
  // the row count without its row lists.
  PlanterConfig restored;
  ASSERT_TRUE(restored.ParseFromString(backed_up));
  // The same normalising step as in the load is applied to the backed-up data, so that both sides
  // can be compared byte for byte.
  veltrin::config::normalise_planter_config(restored);
  // The restored configuration is checked on disk as well as in force, because a load also becomes
  // the new working set.
  EXPECT_EQ(text_of("config/planter_config.dat"), restored.SerializeAsString());
  EXPECT_EQ(ConfigRef::current().config().SerializeAsString(), restored.SerializeAsString());
}

}  // namespace
}  // namespace config_test
