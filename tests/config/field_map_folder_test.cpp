// The copy of the active field and the making of its field-map folder.
#include "config/field_data/field_map_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/store/cff_store_lock.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/store/client_farm_field_store.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a freshly initialised store, its own recording links and a temporary folder. The
// store and the links pointer are global, so SetUp and TearDown both set them; without that,
// fields put in by one test would be seen by the next.
class FieldMapFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      FieldConfig::init_store(cff_store());
    }
    set_cff_links(&links_);
  }
  void TearDown() override {
    // The global pointer refers to links_, a member of this fixture, so it is cleared while the
    // fixture still exists; left in place it would dangle once the test object is destroyed.
    set_cff_links(nullptr);
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }

  static veltrin::protobuf::FieldConfig field(const std::string& uuid) {
    veltrin::protobuf::FieldConfig f;
    f.set_uuid(uuid);
    return f;
  }

  // Links that tell whether the Lintrel liquid coverage mode is on.
  class CoverageModeLinks : public cff_test::RecordingLinks {
   public:
    bool lintrel_liquid_coverage() override { return lintrel_liquid; }
    bool lintrel_liquid = false;
  };

  CoverageModeLinks links_;
  TempDir dir_;
};

// The target starts with a uuid in it, so the first half proves that a copy without a selected
// field clears the target instead of leaving the old content.
TEST_F(FieldMapFolderTest, TheCopyIsTheSelectedFieldOrEmpty) {
  veltrin::protobuf::FieldConfig copy = field("left over");
  FieldConfig::copy_active_field(copy);
  EXPECT_FALSE(copy.has_uuid());
  EXPECT_EQ(FieldConfig::live_field_count(), 0);  // copying creates no field

  FieldConfig::initialize();
  veltrin::protobuf::FieldConfig selected;
  FieldConfig::get_selected_field(&selected);
  // Must hold before the comparison below means anything: two empty uuids would also be equal.
  ASSERT_FALSE(selected.uuid().empty());
  FieldConfig::copy_active_field(copy);
  EXPECT_EQ(copy.uuid(), selected.uuid());
}

// Neither folder exists at first, so one call has to make both levels. The returned path is
// relative to the working folder, hence the move into the temporary folder first.
TEST_F(FieldMapFolderTest, MakesTheDataFolderAndTheFieldFolder) {
  ScopedWorkingDir cwd(dir_.path());
  std::string path;
  std::string error;
  EXPECT_TRUE(FieldConfig::field_map_directory(field("abc"), &path, &error));
  EXPECT_EQ(path, "./data/abc");
  EXPECT_TRUE(fs::is_directory("data/abc"));
  EXPECT_EQ(error, "");
}

// Makes each of the two levels fail in turn by putting a plain file where the folder should be.
// The path is written only once the base folder is there: the first failure leaves it "unchanged",
// the second returns false but still hands out "./data/abc". A caller must therefore go by the
// return value, not by the path.
TEST_F(FieldMapFolderTest, FailuresGiveTheirTexts) {
  ScopedWorkingDir cwd(dir_.path());
  std::string path = "unchanged";
  std::string error;
  write_file_text("data", "a file where the folder belongs");
  EXPECT_FALSE(FieldConfig::field_map_directory(field("abc"), &path, &error));
  EXPECT_EQ(error, "Error creating base field map directory.");
  EXPECT_EQ(path, "unchanged");

  fs::remove("data");
  fs::create_directory("data");
  write_file_text("data/abc", "a file where the folder belongs");
  // Empties the captured log, so that the comparison below sees the lines of the second failure
  // alone.
  take_log_lines();
  EXPECT_FALSE(FieldConfig::field_map_directory(field("abc"), &path, &error));
  EXPECT_EQ(error, "Error creating field map directory.");
  EXPECT_EQ(path, "./data/abc");
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Error creating directory ./data/abc\n"});
  EXPECT_FALSE(FieldConfig::field_map_directory(field("abc"), nullptr, nullptr));
}

TEST_F(FieldMapFolderTest, AWorkingFolderRemovedUnderTheProgramCannotTakeTheDataFolder) {
  // The folder is entered first and removed afterwards. The process then stands in a folder
  // without a name, where nothing new can be made, so the base folder step fails with no plain
  // file in the way.
  fs::create_directory(dir_.file("gone"));
  ScopedWorkingDir cwd(dir_.file("gone"));
  fs::remove(dir_.file("gone"));
  take_log_lines();
  std::string path = "unchanged";
  std::string error;
  EXPECT_FALSE(FieldConfig::field_map_directory(field("abc"), &path, &error));
  EXPECT_EQ(error, "Error creating base field map directory.");
  EXPECT_EQ(path, "unchanged");
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Error creating field map directory (./data).\n"});
}

TEST_F(FieldMapFolderTest, TheMapFilesOfAFieldLieInItsFolderWhichIsMadeOnDemand) {
  ScopedWorkingDir cwd(dir_.path());
  using PathOf = std::string (*)(const veltrin::protobuf::FieldConfig&);
  struct Case {
    PathOf path_of;
    const char* name;
  } const cases[] = {
      {FieldConfig::prescription_tm_path, "prescription.tm"},
      {FieldConfig::prescription_fm_path, "prescription.fm"},
      {FieldConfig::plantable_tm_path, "plantable.tm"},
      {FieldConfig::plantable_fm_path, "plantable.fm"},
      {FieldConfig::planted_path, "planted.tm"},
      {FieldConfig::overplanted_path, "overplanted.tm"},
      {FieldConfig::passlines_path, "passlines.vec"},
      {FieldConfig::planted_lnl_path, "planted-lnl.tm"},
      {FieldConfig::overplanted_lnl_path, "overplanted-lnl.tm"},
      {FieldConfig::passlines_lnl_path, "passlines-lnl.vec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without the data folder; otherwise the folder made by the case before would
    // hide a path function that makes none.
    fs::remove_all("data");
    EXPECT_EQ(c.path_of(field("1234")), std::string("./data/1234/") + c.name);
    EXPECT_TRUE(fs::is_directory("data/1234"));
    // Asking for a path makes the folder but not the file, so a returned path is no sign that the
    // map exists.
    EXPECT_FALSE(fs::exists(std::string("data/1234/") + c.name));
  }
}

TEST_F(FieldMapFolderTest, AFieldFolderFileNeedsAUuidAndAPlainFileName) {
  ScopedWorkingDir cwd(dir_.path());
  const std::string uuid = "3f2a9c1e-7b4d-4e8a-9f10-2c6d8e0a1b3c";
  struct Case {
    std::string uuid;
    std::string file_name;
    std::string path;
  };
  // An empty path means refused. A uuid of 64 characters passes and one of 65 does not; "-" is
  // refused although "ABCDEF-0123" shows that a hyphen may appear. The strings with a NUL inside
  // carry an explicit length (5 and 12), because a plain literal would stop at the NUL and test
  // "ab" or "gps" instead.
  const Case cases[] = {
      {uuid, "gps_data.log", "./data/" + uuid + "/gps_data.log"},
      {"ABCDEF-0123", "swath.csv", "./data/ABCDEF-0123/swath.csv"},
      {std::string(64, 'a'), "x", "./data/" + std::string(64, 'a') + "/x"},
      {"", "gps_data.log", ""},
      {"..", "gps_data.log", ""},
      {"-", "gps_data.log", ""},
      {"a/b", "gps_data.log", ""},
      {"a\\b", "gps_data.log", ""},
      {"../etc", "gps_data.log", ""},
      {uuid + "/..", "gps_data.log", ""},
      {std::string(65, 'a'), "gps_data.log", ""},
      {std::string("ab\0cd", 5), "gps_data.log", ""},
      {uuid, "", ""},
      {uuid, ".", ""},
      {uuid, "..", ""},
      {uuid, "a/b", ""},
      {uuid, "../gps_data.log", ""},
      {uuid, std::string("gps\0data.log", 12), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "uuid \"" << c.uuid << "\", file \"" << c.file_name << "\"");
    EXPECT_EQ(FieldConfig::field_folder_file(c.uuid, c.file_name), c.path);
  }
  EXPECT_FALSE(fs::exists("data"));  // nothing is made
}

TEST_F(FieldMapFolderTest, CoverageDeletionRemovesTheFilesOfTheCoverageModeInForce) {
  ScopedWorkingDir cwd(dir_.path());
  const std::vector<std::string> seeding = {"planted.tm", "overplanted.tm", "passlines.vec"};
  const std::vector<std::string> liquid = {"planted-lnl.tm", "overplanted-lnl.tm", "passlines-lnl.vec"};
  for (bool lintrel_liquid : {true, false}) {
    SCOPED_TRACE(lintrel_liquid ? "Lintrel liquid" : "seeding");
    // Both sets of files are written anew in each pass, as the pass before has removed one of
    // them.
    fs::create_directories("data/1234");
    for (const auto& name : seeding) write_file_text("data/1234/" + name, "x");
    for (const auto& name : liquid) write_file_text("data/1234/" + name, "x");
    write_file_text("data/1234/prescription.tm", "x");
    links_.lintrel_liquid = lintrel_liquid;
    FieldConfig::delete_field_coverage_files(field("1234"));
    // The expected existence is the flag itself: with liquid mode on, planted.tm stays and
    // planted-lnl.tm goes; with it off, the reverse.
    for (const auto& name : seeding) EXPECT_EQ(fs::exists("data/1234/" + name), lintrel_liquid) << name;
    for (const auto& name : liquid) EXPECT_EQ(fs::exists("data/1234/" + name), !lintrel_liquid) << name;
    EXPECT_TRUE(fs::exists("data/1234/prescription.tm"));
    FieldConfig::delete_field_coverage_files(field("1234"));  // nothing left: skipped
  }
}

TEST_F(FieldMapFolderTest, AUuidNotOfUuidShapeNamesNoFolderAndNoFile) {
  ScopedWorkingDir cwd(dir_.path());
  fs::create_directories("data/sub");
  // The files lie where a refused uuid would lead if it were joined as it stands: "" gives data
  // itself, "sub" and "../data/sub" give data/sub. The links report seeding mode here, so these
  // are the three names a deletion would aim at.
  for (const char* name : {"planted.tm", "overplanted.tm", "passlines.vec"}) {
    write_file_text(std::string("data/") + name, "kept");
    write_file_text(std::string("data/sub/") + name, "kept");
  }
  take_log_lines();
  for (const std::string uuid : {"", "..", "-", "sub", "../data/sub", "ab/cd", "ab\\cd"}) {
    SCOPED_TRACE(testing::Message() << "uuid \"" << uuid << "\"");
    std::string path = "unchanged";
    std::string error;
    EXPECT_FALSE(FieldConfig::field_map_directory(field(uuid), &path, &error));
    EXPECT_EQ(path, "unchanged");
    // A refused uuid gives no error text, unlike a folder that cannot be made.
    EXPECT_EQ(error, "");
    EXPECT_EQ(FieldConfig::field_map_file_path(field(uuid), "planted.tm"), "");
    EXPECT_EQ(FieldConfig::planted_path(field(uuid)), "");
    FieldConfig::delete_field_coverage_files(field(uuid));
  }
  for (const char* name : {"planted.tm", "overplanted.tm", "passlines.vec"}) {
    EXPECT_EQ(read_file_text(std::string("data/") + name), "kept") << name;
    EXPECT_EQ(read_file_text(std::string("data/sub/") + name), "kept") << name;
  }
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator("data")) entries.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no set order, so they are sorted before the
  // comparison.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"overplanted.tm", "passlines.vec", "planted.tm", "sub"}));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{});
}

TEST_F(FieldMapFolderTest, FoldersNamedByUniqueNameMoveToTheUuid) {
  ScopedWorkingDir cwd(dir_.path());
  CffStore& s = cff_store();
  const auto field_with = [&](const std::string& uuid, const std::string& unique_name) {
    veltrin::protobuf::FieldConfig* f = cff_test::put(s, "A", "F", "f" + uuid, uuid);
    f->set_unique_name(unique_name);
    return f;
  };
  field_with("AAAA", "North_40");
  field_with("BBBB", "Both")->set_deleted(true);
  field_with("CCCC", "../outside");
  field_with("DDDD", "a/b");
  field_with("EEEE", "..");
  field_with("not a uuid", "Named");
  fs::create_directories("data/North_40");
  write_file_text("data/North_40/planted.tm", "north");
  fs::create_directories("data/Both");
  fs::create_directories("data/BBBB");
  // The folders named by CCCC and DDDD exist, so their staying put shows that the unique name
  // itself is refused, not that its folder was not found.
  fs::create_directories("outside");
  fs::create_directories("data/a/b");
  fs::create_directories("data/Named");
  take_log_lines();

  FieldConfig::migrate_field_data_directories();
  // Reading the old content under the uuid shows that the folder moved with its files and was not
  // made new.
  EXPECT_EQ(read_file_text("data/AAAA/planted.tm"), "north");
  EXPECT_FALSE(fs::exists("data/North_40"));
  EXPECT_TRUE(fs::exists("data/Both"));  // both exist: nothing moves
  EXPECT_TRUE(fs::exists("outside"));
  EXPECT_TRUE(fs::exists("data/a/b"));
  EXPECT_TRUE(fs::exists("data/Named"));
  for (const char* uuid : {"CCCC", "DDDD", "EEEE"}) EXPECT_FALSE(fs::exists(std::string("data/") + uuid)) << uuid;
  EXPECT_TRUE(fs::exists("data"));
  // The lines come in the order in which the fields were put in the store. BBBB, whose two folders
  // both exist, and the field without a proper uuid are passed over without a line.
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "Renamed field data directory from ./data/North_40 to ./data/AAAA\n",
                                  "Error renaming directory ./data/../outside to ./data/CCCC\n",
                                  "Error renaming directory ./data/a/b to ./data/DDDD\n",
                                  "Error renaming directory ./data/.. to ./data/EEEE\n",
                              }));
  FieldConfig::migrate_field_data_directories();  // a second start finds nothing to move
  EXPECT_EQ(read_file_text("data/AAAA/planted.tm"), "north");
}

}  // namespace
