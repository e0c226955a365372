// Tests of the soil-survey data sets of a USB drive: packed archives and
// unpacked folders listed once each, the working folder of an unpacked
// one, unpacking with and without a working folder, and the unpacking job's
// answer to the GUI.
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mapping/terravo/posted_results.h"
#include "mapping/terravo/usda/soil_survey_browser.h"
#include "mapping/terravo/usda/soil_survey_runnables.h"
#include "support/temp_dir.h"

namespace {

using terravo::usda::SoilSurveyBrowser;
using terravo::usda::SoilSurveyDataSet;
using terravo::usda::SoilSurveyDataSetResult;
using terravo::usda::SoilSurveyDataSets;

// Gives each test its own temporary folder to act as the drive. The same folder serves as both
// roots, so archives lie at its top and unpacked sets under terravo-express.
class SoilSurveyDataSetsTest : public ::testing::Test {
 protected:
  // The drive's folder, both roots.
  std::string drive() const { return dir_.path(); }
  // Only forms the path; nothing is created, so tests can also use it for folders that unpacking
  // should make.
  std::string express(const std::string& name) const { return dir_.file("terravo-express/" + name); }

  void make_folder(const std::string& path) { std::filesystem::create_directories(path); }

  // drive/<name>.terravo-express holding the folders given, each with a file.
  void write_archive(const std::string& name, const std::vector<std::string>& folders) {
    const TempDir source;
    std::vector<std::string> arguments = {"zip", "-q", "-r", dir_.file(name + ".terravo-express")};
    for (const std::string& folder : folders) {
      std::filesystem::create_directories(source.file(folder + "/tabular"));
      write_file_text(source.file(folder + "/tabular/mapunit.txt"), "\"A\"\n");
      arguments.push_back(folder);
    }
    std::vector<gchar*> argv;
    // These pointers reach into the strings of arguments, so they are taken only once that list is
    // complete. Adding to it later could move the strings and leave the pointers dangling.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    gint status = -1;
    // Runs zip inside the source folder, so the archive holds names relative to it, such as
    // soil_ia001/tabular/mapunit.txt. A failed assertion leaves only this helper, not the calling
    // test.
    ASSERT_TRUE(g_spawn_sync(source.path().c_str(), argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                             nullptr, nullptr, &status, nullptr));
    ASSERT_EQ(status, 0);
  }

  std::vector<std::pair<std::string, bool>> listed() const {
    SoilSurveyDataSets data_sets;
    SoilSurveyBrowser(drive(), drive()).get_datasets(data_sets);
    std::vector<std::pair<std::string, bool>> names;
    for (const auto& data_set : data_sets) names.emplace_back(data_set->get_name(), data_set->is_packed());
    // A directory listing has no set order, so the names are sorted before tests compare them.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  TempDir dir_;
};

TEST_F(SoilSurveyDataSetsTest, EachDataSetIsListedOncePackedWhenItsArchiveIsOnTheDrive) {
  // An empty drive, without even a terravo-express folder, gives an empty list and no failure.
  EXPECT_TRUE(listed().empty());
  write_file_text(drive() + "/IA001.terravo-express", "");
  write_file_text(drive() + "/IA002.b.terravo-express", "");
  write_file_text(drive() + "/IA003.zip", "");
  write_file_text(drive() + "/README", "");
  make_folder(express("IA001"));
  make_folder(express("IA004"));
  // IA001 has both an archive and a folder and appears once, as packed. IA004 has only a folder
  // and counts as unpacked. A name with a further dot, another extension or no extension is left
  // out.
  EXPECT_EQ(listed(), (std::vector<std::pair<std::string, bool>>{{"IA001", true}, {"IA004", false}}));
}

TEST_F(SoilSurveyDataSetsTest, TheWorkingFolderBeginsSoilAndHoldsAnUnderscoreAfterItsFirstCharacter) {
  struct Case {
    const char* entry;
    bool working;
  };
  // The underscore may come anywhere later in the name, as in soilmu_x, but a name without one
  // does not count. The start must match exactly: a leading underscore or a capital S rules the
  // name out.
  const std::vector<Case> cases = {{"soil_ia001", true}, {"soilmu_x", true},  {"soil", false},
                                   {"soilia", false},    {"_soil_x", false},  {"Soil_ia", false},
                                   {"tabular_x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The case's index in the list gives each one its own data set, so no folder from an earlier
    // case is found.
    const std::string name = std::string("set_") + std::to_string(&c - cases.data());
    make_folder(express(name) + "/" + c.entry);
    const SoilSurveyDataSet data_set(false, name, drive(), drive());
    EXPECT_EQ(data_set.get_unpacked_path(), c.working ? express(name) + "/" + c.entry : std::string());
  }
}

TEST_F(SoilSurveyDataSetsTest, UnpackingExtractsTheArchiveAndDeletesItOnlyWhenAWorkingFolderIsFound) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;
    bool delete_archive;
    bool archive_kept;
  };
  // IA002 keeps its archive because deletion was not asked for. IA003 keeps it although deletion
  // was asked for, because its only folder is not a working folder.
  const std::vector<Case> cases = {{"IA001", {"soil_ia001"}, true, false},
                                   {"IA002", {"soil_ia002"}, false, true},
                                   {"IA003", {"other"}, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_archive(c.name, c.folders);
    SoilSurveyDataSet data_set(true, c.name, drive(), drive());
    EXPECT_TRUE(data_set.get_unpacked_path().empty());
    const std::unique_ptr<SoilSurveyDataSetResult> result(data_set.unpack(c.delete_archive));
    // Unpacking counts as done even without a working folder: IA003 also ends unpacked, with an
    // empty path and its files in place.
    EXPECT_EQ(result->get_status(), SoilSurveyDataSetResult::kUnpacked);
    // The result points at the very data set that was unpacked, not at a copy.
    EXPECT_EQ(result->get_data_set(), &data_set);
    EXPECT_FALSE(data_set.is_packed());
    const std::string working = express(c.name) + "/" + c.folders[0];
    EXPECT_EQ(data_set.get_unpacked_path(), c.folders[0] == "other" ? std::string() : working);
    EXPECT_EQ(read_file_text(working + "/tabular/mapunit.txt"), "\"A\"\n");
    EXPECT_EQ(std::filesystem::exists(drive() + "/" + c.name + ".terravo-express"), c.archive_kept);
  }
}

TEST_F(SoilSurveyDataSetsTest, FailedUnpackingsKeepTheDataSetPacked) {
  // No such archive was written, so the unzip step has nothing to open.
  SoilSurveyDataSet missing(true, "IA009", drive(), drive());
  std::unique_ptr<SoilSurveyDataSetResult> result(missing.unpack(true));
  EXPECT_EQ(result->get_status(), SoilSurveyDataSetResult::kUnzipFailed);
  EXPECT_TRUE(missing.is_packed());

  write_archive("IA001", {"soil_ia001"});
  write_file_text(drive() + "/blocked", "");
  // The first root is a plain file, so no folder can be made beneath it. The second still holds a
  // good archive, which leaves the folder as the only cause of failure.
  SoilSurveyDataSet blocked(true, "IA001", drive() + "/blocked", drive());
  result.reset(blocked.unpack(true));
  EXPECT_EQ(result->get_status(), SoilSurveyDataSetResult::kNoExpressFolder);
  EXPECT_TRUE(blocked.is_packed());
  // Deletion was asked for, but a failed unpacking must leave the only copy of the data.
  EXPECT_TRUE(std::filesystem::exists(drive() + "/IA001.terravo-express"));
}

TEST_F(SoilSurveyDataSetsTest, TheUnpackingJobPostsItsResultToTheGui) {
  // The inbox is shared by the whole process, so packets left by earlier tests are cleared first;
  // otherwise the count of 1 below could be wrong.
  take_posted_results();
  write_archive("IA001", {"soil_ia001"});
  auto data_set = std::make_shared<SoilSurveyDataSet>(true, "IA001", drive(), drive());
  // Kept only to compare addresses once the shared pointer has been let go.
  const SoilSurveyDataSet* unpacked = data_set.get();
  // Runs the job directly on the test's thread, so its answer is in the inbox when the call
  // returns. The temporary job ends with this statement, and its share of the data set goes with
  // it.
  terravo::usda::SoilSurveyDataSetRunnable(data_set).run();
  // Let go of the list's share: the result alone keeps the data set.
  data_set.reset();
  const std::vector<PostedResult> results = take_posted_results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, GUI_DATA_IN_SOIL_SURVEY_RESULT);
  const auto* result = dynamic_cast<const SoilSurveyDataSetResult*>(results[0].result.get());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->get_status(), SoilSurveyDataSetResult::kUnpacked);
  EXPECT_EQ(result->get_data_set(), unpacked);
  EXPECT_EQ(result->get_data_set()->get_name(), "IA001");
  EXPECT_FALSE(result->get_data_set()->is_packed());
  // The job deletes the archive.
  EXPECT_FALSE(std::filesystem::exists(drive() + "/IA001.terravo-express"));
}

}  // namespace
