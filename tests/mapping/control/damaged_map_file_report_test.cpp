// The system event of a damaged map file: a coverage file that does not
// open is kept aside and the event names its field and the kept copy.
#include "mapping/control/damaged_map_file_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "SystemLog.pb.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/store/client_farm_field_store.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "mapping/control/field_map_set_coverage.h"
#include "support/clean_bus.h"
#include "support/running_system_event_log.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

// Serves both as the field's uuid in the store and as its folder name under ./data, which is how a
// file path leads back to the field's name.
constexpr char kReportTestUuid[] = "6f1c2a4e-0000-4000-8000-0000000000d1";

// Puts one known field in the shared store, installs the damage report as the tile file hook, and
// works in a temporary folder so that the relative ./data paths land there.
class DamagedMapFileReportTest : public BusTest {
 protected:
  DamagedMapFileReportTest() {
    // The store is shared by the process, so its lock is held while it is emptied and filled.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
    cff_test::put(cff_store(), "Client", "Farm", "North 40", kReportTestUuid);
    set_tile_file_links(&damaged_map_file_report());
  }
  ~DamagedMapFileReportTest() override {
    // The hook is a global pointer, so it is taken off before the store behind the field names is
    // emptied, and does not stay installed for later tests.
    set_tile_file_links(nullptr);
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }

  // Declaration order matters: the working directory is built from the folder's path, and members
  // are destroyed in reverse, so it goes before the folder does.
  TempDir folder_;
  ScopedWorkingDir working_{folder_.path()};
  RunningSystemEventLog log_;
};

TEST_F(DamagedMapFileReportTest, ADamagedCoverageFileIsKeptAndReportedWithItsField) {
  const std::string folder = std::string("./data/") + kReportTestUuid;
  std::filesystem::create_directories(folder);
  // Plain text in place of a tile file makes the open fail and sets off the path under test.
  write_file_text(folder + "/planted.tm", "not a tile file");
  protobuf::FieldConfig field;
  field.set_uuid(kReportTestUuid);
  FakeFieldMapSetServices services;
  CoverageMaps maps(services);
  // The load still succeeds, since a damaged file is moved aside and the map starts empty.
  ASSERT_TRUE(maps.load_planted(field, false, 1));

  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The kept copy's name ends in a suffix that the test does not know beforehand, so it is found
    // by its prefix and then used to build the expected event text.
    if (name.starts_with("planted.tm.damaged-")) kept.push_back(folder + "/" + name);
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(read_file_text(kept[0]), "not a tile file");
  const std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].event_code, protobuf::SystemLog::EVENT_CODE_UNSPECIFIED_EVENT);
  EXPECT_EQ(events[0].details, "Map file " + folder + "/planted.tm of field North 40 could not be read: it is kept as " +
                                   kept[0] + " and the map starts empty");
}

// The store has no field for 0123-abcd, so the text falls back to the folder name where the
// field's name would stand. Only the text is built here, so no file has to exist.
TEST_F(DamagedMapFileReportTest, AFolderOfNoKnownFieldIsNamedByItself) {
  const std::string path = "./data/0123-abcd/overplanted.tm";
  EXPECT_EQ(damaged_map_file_text(path, path + ".damaged-20240101_000000"),
            "Map file ./data/0123-abcd/overplanted.tm of field 0123-abcd could not be read: it is kept as "
            "./data/0123-abcd/overplanted.tm.damaged-20240101_000000 and the map starts empty");
}

}  // namespace
}  // namespace veltrin::mapping
