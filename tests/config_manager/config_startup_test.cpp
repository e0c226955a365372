// The start-up choice of a configuration set: a working set damaged in ways
// each file's parser cannot see gives way to the newest complete backup,
// then to the factory combinations; the damaged files are kept aside, the
// day's backup is left alone and the operator gets an event and a popup. A
// restore without its manifest is judged by its own files. Also a start-up
// save that fails, and the journal of a set write a kill interrupted.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_packet.h"
#include "config/change_set/config_ref.h"
#include "config_manager/config_backup.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "config_manager/config_set_journal.h"
#include "config_manager/staged_restore.h"
#include "manager_test_support.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_srm_packets.h"
#include "support/posted_popups.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace config_test {
namespace {

namespace fs = std::filesystem;
using ThreadComm::CalendarDate;
using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;

veltrin::protobuf::ClientFarmFieldConfig tree_of_clients(const std::vector<std::string>& clients) {
  veltrin::protobuf::ClientFarmFieldConfig tree;
  for (const std::string& name : clients) {
    veltrin::protobuf::ClientConfig* client = tree.add_client();
    client->set_name(name);
    client->add_farm()->set_name("Farm");
    client->mutable_farm(0)->add_field()->set_name(name + " Field");
  }
  return tree;
}

// The files of a set in a fixed order: text, planter data, client/farm/field data, manifest.
std::vector<std::string> working_files() {
  return {"config/config.txt", "config/planter_config.dat", "config/cff_config.dat", "config/config.manifest"};
}

std::vector<std::string> backup_files(const CalendarDate& day) {
  std::vector<std::string> files;
  for (const char* suffix : {ThreadComm::kBackupTextSuffix, ThreadComm::kBackupPlanterSuffix,
                             ThreadComm::kBackupCffSuffix, ThreadComm::kBackupManifestSuffix}) {
    files.push_back(ThreadComm::backup_path(day, suffix));
  }
  return files;
}

// Each file's bytes, "<missing>" for a file that is not there.
std::vector<std::string> contents(const std::vector<std::string>& files) {
  std::vector<std::string> bytes;
  for (const std::string& file : files) bytes.push_back(fs::exists(file) ? text_of(file) : "<missing>");
  return bytes;
}

std::string events_text() {
  std::string text;
  for (const SyslogEventRecord& event : RunningSystemEventLog::events()) {
    text += std::to_string(event.event_code) + ":" + event.details + ";";
  }
  return text;
}

// The texts of the popups posted since the GUI inbox was last emptied.
std::vector<std::string> popup_texts() {
  std::vector<std::string> texts;
  for (const Gui::Popup& popup : take_posted_popups()) texts.push_back(popup.message);
  return texts;
}

// A working set of a configuration text of 16 rows, without a manifest or data files.
void write_sixteen_row_text_alone() {
  fs::remove_all("config");
  make_folder("config");
  write_file_text("config/config.txt",
                  "[Trelix Orvane Configuration]\ndisplay_unit_software_version=9.0.0\n"
                  "[Planter Configuration]\nplanter_num_rows=16\n");
}

std::vector<fs::path> folders_in(const std::string& folder) {
  std::vector<fs::path> folders;
  if (!fs::is_directory(folder)) return folders;
  for (const auto& entry : fs::directory_iterator(folder)) folders.push_back(entry.path());
  return folders;
}

// The popups of a start-up that did not run the working set.
constexpr char kBackupLoaded[] =
    "Configuration restored.\n\nThe configuration could not be read; the last backup was loaded.";
constexpr char kFactoryLoaded[] =
    "Configuration restored.\n\nThe configuration could not be read; the factory settings were loaded.";
constexpr char kNothingLoaded[] =
    "Configuration error.\n\nThe configuration could not be read, nor a backup or the factory settings.";
// The popup of a set loaded without its planter data file, and the event's details.
constexpr char kPlanterNotRead[] =
    "Configuration restored.\n\nThe planter settings could not be read; they were loaded from the configuration text.";
constexpr char kPlanterNotReadDetails[] =
    "The configuration was loaded from ./config/config.txt without ./config/planter_config.dat, which could not be "
    "read";

std::string date_text(const CalendarDate& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

void cut(const std::string& path, std::size_t size) { fs::resize_file(path, size); }

class ConfigStartupTest : public ManagerTest {
 protected:
  // Today's backup: 24 rows, client "Backed Up". The working set, saved
  // after it: 12 rows, clients "Newer" and "Second".
  void save_backup_then_newer_working_set() {
    store_.set_tree(tree_of_clients({"Backed Up"}));
    load_factory_defaults();
    commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(24); });
    ASSERT_EQ(ThreadComm::backup_config_files(today_), 1);
    store_.set_tree(tree_of_clients({"Newer", "Second"}));
    commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(12); });
  }

  // The program starting again on the files as they are.
  void restart() {
    ThreadComm::DUConfigManagerImpl::stop();
    ThreadComm::DUConfigManagerImpl::start();
    store_.set_tree({});
    drain_everything();
    ThreadComm::load_configuration_at_startup();
  }

  uint32_t rows_in_force() { return ConfigRef::current().config().planter().num_rows(); }
  std::string first_client() {
    const veltrin::protobuf::ClientFarmFieldConfig tree = store_.tree();
    return tree.client_size() > 0 ? tree.client(0).name() : "<none>";
  }

  const CalendarDate today_ = ThreadComm::local_date_today();
};

int config_startup_commands(const PostedPackets& posted, int32_t type, int32_t command) {
  int count = 0;
  for (const CommInRecord& record : posted.comm_in) count += record.type == type && record.command == command ? 1 : 0;
  return count;
}

// The sound records waiting for the audio thread, counted by their first packet.
int config_startup_sound_records() {
  int records = 0;
  while (void* packet = ThreadComm::audio_in_pop()) {
    if (static_cast<const AudioPacket*>(packet)->type == AUDIO_IN_SET_KEYPRESS_SOUND) ++records;
    release_packet(packet);
  }
  return records;
}

// Whatever loads, the audio thread gets the sound settings once, the
// gateway the backlight settings once and the row modules the peripheral
// table once.
TEST_F(ConfigStartupTest, TheSettingsAndThePeripheralTableAreHandedOnOnceAtStart) {
  ScopedOption omap(opt::omap, 1);
  struct Case {
    const char* name;
    bool working_set;
    bool factory_text;
  };
  const Case cases[] = {
      {"working set with display settings", true, true},
      {"factory text without them", false, true},
      {"nothing to load", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("config");
    fs::remove_all("etc");
    if (c.working_set) load_factory_defaults();
    if (c.factory_text) {
      make_folder("etc");
      write_file_text("etc/config.txt", "");
    }
    restart();
    EXPECT_EQ(config_startup_sound_records(), 1);
    const PostedPackets posted = take_posted_packets();
    EXPECT_EQ(config_startup_commands(posted, ThreadComm::COMM_IN_SUB_INCAB, 4), 1);
    EXPECT_EQ(config_startup_commands(posted, ThreadComm::COMM_IN_SUB_SRM, ThreadComm::COMM_IN_SRM_PERIPH_CONFIG), 1);
  }
}

TEST_F(ConfigStartupTest, ADamagedWorkingSetGivesWayToTheDaysBackup) {
  struct Case {
    const char* name;
    void (*damage)();
  };
  const Case cases[] = {
      {"planter data cut to 500 bytes",
       [] {
         ASSERT_GT(fs::file_size("config/planter_config.dat"), 500u);
         cut("config/planter_config.dat", 500);
       }},
      {"client/farm/field data cut after its first client: it still parses",
       [] {
         const std::size_t first_client = tree_of_clients({"Newer"}).ByteSizeLong();
         cut("config/cff_config.dat", first_client);
         veltrin::protobuf::ClientFarmFieldConfig cut_tree;
         ASSERT_TRUE(cut_tree.ParseFromString(text_of("config/cff_config.dat")));
         ASSERT_EQ(cut_tree.client_size(), 1);
       }},
      {"planter data missing", [] { fs::remove("config/planter_config.dat"); }},
      {"text with one byte changed",
       [] {
         std::string text = text_of("config/config.txt");
         text.back() = '!';
         write_file_text("config/config.txt", text);
       }},
      {"manifest cut", [] { cut("config/config.manifest", 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_backup_then_newer_working_set();
    const std::vector<std::string> backup_before = contents(backup_files(today_));
    c.damage();
    const std::vector<std::string> damaged = contents(working_files());

    RunningSystemEventLog log;
    restart();
    EXPECT_EQ(rows_in_force(), 24u);
    EXPECT_EQ(first_client(), "Backed Up");
    EXPECT_EQ(contents(backup_files(today_)), backup_before);  // no backup of the fallback over it
    // The restored set is the working set now, whole.
    std::string problem;
    EXPECT_EQ(ThreadComm::check_manifest(ThreadComm::kWorkingManifestPath, &problem),
              ThreadComm::ManifestCheck::kMatches)
        << problem;
    EXPECT_EQ(saved_planter_config().planter().num_rows(), 24u);

    const std::vector<fs::path> kept = folders_in("config/damaged");
    ASSERT_EQ(kept.size(), 1u);
    std::vector<std::string> kept_files;
    for (const std::string& file : working_files())
      kept_files.push_back((kept[0] / fs::path(file).filename()).string());
    EXPECT_EQ(contents(kept_files), damaged);

    const std::string events = events_text();
    EXPECT_EQ(events.rfind("1:Configuration restored from the backup of " + date_text(today_) + ": ", 0), 0u) << events;
    EXPECT_NE(events.find(kept[0].string()), std::string::npos) << events;
    // The operator reads what happened; where the files went stays in the event.
    EXPECT_EQ(popup_texts(), std::vector<std::string>{kBackupLoaded});
  }
}

// Backups of two days: today's (24 rows) and an older one (20 rows).
TEST_F(ConfigStartupTest, TheNewestCompleteBackupComesBeforeTheFactorySet) {
  struct Case {
    const char* name;
    bool older_backup;
    void (*damage_today)(const std::vector<std::string>& files);
    bool factory_text;
    uint32_t rows;  // 0: nothing loaded
    const char* source;  // the start of the event's details
    const char* popup;
  };
  const CalendarDate older{2017, 3, 16};
  const Case cases[] = {
      {"today's backup complete", true, [](const std::vector<std::string>&) {}, true, 24,
       "1:Configuration restored from the backup of today", kBackupLoaded},
      {"today's backup cut: the older one", true, [](const std::vector<std::string>& files) { cut(files[1], 100); },
       true, 20, "1:Configuration restored from the backup of 2017-03-16", kBackupLoaded},
      {"today's backup without its planter data: the older one", true,
       [](const std::vector<std::string>& files) { fs::remove(files[1]); }, true, 20,
       "1:Configuration restored from the backup of 2017-03-16", kBackupLoaded},
      {"today's backup made before manifests: still taken", true,
       [](const std::vector<std::string>& files) { fs::remove(files[3]); }, true, 24,
       "1:Configuration restored from the backup of today", kBackupLoaded},
      {"no complete backup: the factory text", false,
       [](const std::vector<std::string>& files) { fs::remove(files[0]); }, true, 16,
       "1:Configuration restored from ./etc/config.txt: ", kFactoryLoaded},
      {"no complete backup, no factory text: nothing", false,
       [](const std::vector<std::string>& files) { fs::remove(files[0]); }, false, 0,
       "1:No configuration could be loaded: ", kNothingLoaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load_factory_defaults();
    if (c.older_backup) {
      commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(20); });
      ASSERT_EQ(ThreadComm::backup_config_files(older), 1);
    }
    commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(24); });
    ASSERT_EQ(ThreadComm::backup_config_files(today_), 1);
    c.damage_today(backup_files(today_));
    cut("config/planter_config.dat", 10);
    if (!c.factory_text) fs::remove_all("etc");
    take_posted_popups();

    RunningSystemEventLog log;
    restart();
    if (c.rows != 0) {
      EXPECT_EQ(rows_in_force(), c.rows);
    }
    std::string source = c.source;
    if (source.ends_with("today")) source.replace(source.size() - 5, 5, date_text(today_));
    const std::string events = events_text();
    EXPECT_EQ(events.rfind(source, 0), 0u) << events;
    EXPECT_EQ(popup_texts(), std::vector<std::string>{c.popup});
  }
}

TEST_F(ConfigStartupTest, AWorkingSetThatIsGoneGivesWayToABackupButAFirstStartIsQuiet) {
  struct Case {
    const char* name;
    bool backup;
    uint32_t rows;
    const char* events;
  };
  const Case cases[] = {
      {"first start: the factory set", false, 16, ""},
      {"working set gone: the backup", true, 24, "the working set is missing;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load_factory_defaults();
    commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(24); });
    if (c.backup) {
      ASSERT_EQ(ThreadComm::backup_config_files(today_), 1);
    }
    for (const std::string& file : working_files()) fs::remove(file);

    RunningSystemEventLog log;
    restart();
    EXPECT_EQ(rows_in_force(), c.rows);
    const std::string events = events_text();
    EXPECT_TRUE(events.ends_with(c.events)) << events;
    EXPECT_EQ(events.empty(), !c.backup) << events;
    EXPECT_EQ(popup_texts().size(), c.backup ? 1u : 0u);
  }
}

// The working set (16 rows) has its manifest; a restore staged from a set
// of 24 rows copied without one is put in place before the start.
TEST_F(ConfigStartupTest, ASetRestoredWithoutItsManifestIsJudgedByItsOwnFiles) {
  struct Case {
    const char* name;
    bool planter_cut;
    bool told;  // the event and popup
  };
  const Case cases[] = {
      {"whole: it runs", false, false},
      {"its planter data cut: the text runs, and the operator is told", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("restore");
    load_factory_defaults();
    commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(24); });
    make_folder("restore/config");
    for (const char* name : {"config.txt", "planter_config.dat", "cff_config.dat"}) {
      fs::copy_file(std::string("config/") + name, std::string("restore/config/") + name);
    }
    if (c.planter_cut) cut("restore/config/planter_config.dat", fs::file_size("restore/config/planter_config.dat") / 2);
    ASSERT_TRUE(seal_staged_restore("restore"));
    commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(16); });
    ASSERT_EQ(saved_planter_config().planter().num_rows(), 16u);

    RunningSystemEventLog log;
    ASSERT_EQ(apply_staged_restore(), 3);
    restart();
    EXPECT_EQ(rows_in_force(), 24u);
    EXPECT_EQ(saved_planter_config().planter().num_rows(), 24u);
    EXPECT_FALSE(fs::exists("config/damaged"));
    EXPECT_EQ(events_text(), c.told ? std::string("1:") + kPlanterNotReadDetails + ";" : "");
    EXPECT_EQ(popup_texts(), c.told ? std::vector<std::string>{kPlanterNotRead} : std::vector<std::string>());
  }
}

// A working set without a manifest whose planter data file parses but holds
// a row count outside those of every make and type, against a swath list of
// 54 entries, in a text of a release whose upgrade clears that list past
// the rows: the file is passed over as a damaged one, the text's 16 rows
// run and the operator is told. A count some type offers loads from the
// file as before, fitted to its type when its own does not offer it.
TEST_F(ConfigStartupTest, APlanterFileWhoseRowCountNoPlanterHasIsPassedOverAsDamaged) {
  using PlanterSection = veltrin::config::PlanterConfig_Planter;
  struct Case {
    const char* name;
    PlanterSection::PlanterMake make;
    PlanterSection::PlanterType type;
    uint32_t rows;
    uint32_t in_force;
    bool told;
  };
  constexpr PlanterSection::PlanterMake kCustomMake = PlanterSection::PLANTER_MAKE_CUSTOM;
  constexpr PlanterSection::PlanterType kCustomType = PlanterSection::PLANTER_TYPE_CUSTOM;
  const Case cases[] = {
      {"no rows", kCustomMake, kCustomType, 0, 16, true},
      {"one row", kCustomMake, kCustomType, 1, 16, true},
      {"the fewest rows of a planter", kCustomMake, kCustomType, 2, 2, false},
      {"the most rows of a planter", kCustomMake, kCustomType, 54, 54, false},
      {"one row more", kCustomMake, kCustomType, 55, 16, true},
      {"-5 read as a signed count", kCustomMake, kCustomType, 0xFFFFFFFBu, 16, true},
      {"past the signed range", kCustomMake, kCustomType, 0x80000000u, 16, true},
      {"a count its type does not offer", PlanterSection::PLANTER_MAKE_CNH, PlanterSection::PLANTER_TYPE_STD, 7, 6,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_sixteen_row_text_alone();
    PlanterConfig planter;
    planter.mutable_planter()->set_make(c.make);
    planter.mutable_planter()->set_type(c.type);
    planter.mutable_planter()->set_num_rows(c.rows);
    for (int row = 0; row < 54; ++row) planter.mutable_swath_control()->add_row_swath_section(row);
    write_file_text("config/planter_config.dat", planter.SerializeAsString());

    RunningSystemEventLog log;
    restart();
    EXPECT_EQ(rows_in_force(), c.in_force);
    EXPECT_EQ(saved_planter_config().planter().num_rows(), c.in_force);
    EXPECT_EQ(events_text(), c.told ? std::string("1:") + kPlanterNotReadDetails + ";" : "");
    EXPECT_EQ(popup_texts(), c.told ? std::vector<std::string>{kPlanterNotRead} : std::vector<std::string>());
  }
}

// A working set without a manifest whose data files do not parse: the text
// runs, the event names the files and the popup says what they held.
TEST_F(ConfigStartupTest, DataFilesThatDoNotParseAreToldByWhatTheyHeld) {
  struct Case {
    const char* name;
    bool planter_damaged;
    bool cff_damaged;
    const char* popup;
    const char* details;
  };
  const Case cases[] = {
      {"the planter data", true, false, kPlanterNotRead, kPlanterNotReadDetails},
      {"the client, farm and field data", false, true,
       "Configuration restored.\n\nThe client, farm and field list could not be read; it was loaded from the "
       "configuration text.",
       "The configuration was loaded from ./config/config.txt without ./config/cff_config.dat, which could not be "
       "read"},
      {"both", true, true,
       "Configuration restored.\n\nThe planter settings and the client, farm and field list could not be read; they "
       "were loaded from the configuration text.",
       "The configuration was loaded from ./config/config.txt without ./config/cff_config.dat and "
       "./config/planter_config.dat, which could not be read"},
  };
  // Not a protobuf message: a field of wire type 7.
  const std::string garbage = "\x0f\xff\xff";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_sixteen_row_text_alone();
    if (c.planter_damaged) write_file_text("config/planter_config.dat", garbage);
    if (c.cff_damaged) write_file_text("config/cff_config.dat", garbage);

    RunningSystemEventLog log;
    restart();
    EXPECT_EQ(rows_in_force(), 16u);
    EXPECT_EQ(events_text(), std::string("1:") + c.details + ";");
    EXPECT_EQ(popup_texts(), std::vector<std::string>{c.popup});
  }
}

TEST_F(ConfigStartupTest, AStartUpSaveThatFailsIsAnErrorAndAnEvent) {
  load_factory_defaults();
  ThreadComm::SystemInfo full;
  full.data_drive_used_percent = 99.0f;
  set_test_system_info(full);
  RunningSystemEventLog log;
  restart();
  EXPECT_EQ(events_text(),
            "1:The configuration loaded at start-up was not saved: Error saving configuration changes due to "
            "insufficient drive space.  Go to the Setup | Data | Export | FieldMap page to export field map data "
            "to a USB drive and then delete the data to free up space.;");
}

// Set A (24 rows, client "A") is the working set; set B (12 rows, client
// "B") was being written when the program was killed: the journal and B's
// temporaries are on disk in the state of each case.
TEST_F(ConfigStartupTest, AnInterruptedSetWriteIsFinishedOrDiscardedWhole) {
  using ThreadComm::SetFileEntry;
  const std::vector<std::string> temporaries = {"temporary-config.txt", "temporary-planter_config.dat",
                                                "temporary-cff_config.dat", "temporary-config.manifest"};
  struct Case {
    const char* name;
    int renamed;  // B's files already moved into place, in writing order
    bool journal_whole;
    int cut_temporary;  // index of a temporary cut short, -1 for none
    int missing_temporary;
    uint32_t rows;
  };
  const Case cases[] = {
      {"journal written, nothing renamed: finished", 0, true, -1, -1, 12},
      {"two of four renamed: finished", 2, true, -1, -1, 12},
      {"all renamed, journal left: finished", 4, true, -1, -1, 12},
      {"journal cut short: discarded", 0, false, -1, -1, 24},
      {"a temporary cut short: discarded", 0, true, 2, -1, 24},
      {"a temporary missing, its file still old: discarded", 0, true, -1, 1, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.set_tree(tree_of_clients({"B"}));
    load_factory_defaults();
    commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(12); });
    const std::vector<std::string> set_b = contents(working_files());
    store_.set_tree(tree_of_clients({"A"}));
    commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(24); });

    std::vector<SetFileEntry> entries;
    for (std::size_t i = 0; i < temporaries.size(); ++i) {
      const std::string target = working_files()[i];
      entries.push_back({temporaries[i], fs::path(target).filename().string(), ThreadComm::digest_of(set_b[i])});
      const bool renamed = static_cast<int>(i) < c.renamed;
      if (static_cast<int>(i) == c.missing_temporary) continue;
      write_file_text(renamed ? target : "config/" + temporaries[i], set_b[i]);
      if (static_cast<int>(i) == c.cut_temporary) cut("config/" + temporaries[i], set_b[i].size() / 2);
    }
    std::string journal = ThreadComm::format_set_record(ThreadComm::SetRecordKind::kJournal, entries);
    if (!c.journal_whole) journal.resize(journal.size() - 5);
    write_file_text(std::string("config/") + ThreadComm::kJournalName, journal);
    make_folder("config/backup");
    write_file_text("config/backup/temporary-config.txt", "left by a kill during a backup");

    RunningSystemEventLog log;
    restart();
    EXPECT_EQ(rows_in_force(), c.rows);
    EXPECT_EQ(first_client(), c.rows == 12 ? "B" : "A");
    EXPECT_EQ(events_text(), "");  // the set in force is whole: nothing to restore
    for (const auto& entry : fs::recursive_directory_iterator("config")) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.starts_with("temporary-") || name == ThreadComm::kJournalName) << entry.path();
    }
  }
}

}  // namespace
}  // namespace config_test
