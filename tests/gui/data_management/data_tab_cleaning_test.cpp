// The Data tab's second page (window 64): the two field-map cleaning tiles,
// their explanation, the folder chooser (replaced by the test) and the
// report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/data_management/data_management_screens.h"
#include "gui/data_management/data_screen_fixture.h"
#include "gui/data_management/jobs/folder_picker.h"

namespace Gui::test {
namespace {

// These tests drive the second page of window 64 through taps and popup answers and read back the
// popups that result. second_page() opens the hub, pages down and drops the popups posted so far.
// A tile tap posts an explanation, and answering it with 1 asks for a folder through the replaced
// chooser. Because the data jobs run at once on the calling thread, the report is already posted
// when on_popup_answer() returns. The last test needs no screen and checks the wording of the
// report alone.
constexpr int kCleaningHub = 64;
constexpr Rect kCleaningFirstTile{1, 97, 268, 126};
constexpr Rect kCleaningSecondTile{271, 97, 268, 126};

class DataTabCleaningTest : public DataScreenTest {
 protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    if (IsSkipped()) return;
    // The callback captures the fixture, so TearDown() has to take it out again before the fixture
    // goes. With choice_ empty it records the title but does not call chosen, which is how a
    // cancelled chooser looks to the job.
    set_folder_chooser([this](const std::string& title, FolderChosen chosen) {
      titles_.push_back(title);
      if (!choice_.empty()) chosen(choice_);
    });
  }
  void TearDown() override {
    set_folder_chooser(nullptr);
    DataScreenTest::TearDown();
  }
  ConfigDataScreen& second_page() {
    auto& hub = shown_from<ConfigDataScreen>(11, kCleaningHub);
    tap_down();
    EXPECT_EQ(hub.page(), 2);
    take_posted_popups();
    return hub;
  }

  std::vector<std::string> titles_;
  std::string choice_;
};

TEST_F(DataTabCleaningTest, EachTileExplainsItselfThenCleansTheChosenFolder) {
  std::filesystem::create_directories("maps/north");
  // The [Data] section is empty, so the file counts as processed but has nothing to change. That
  // is why the report says none required changes and no ".clean" file may be left behind.
  write_file_text("maps/north/field_map_2017_04_05_001.dat", "[Field Map]\nfile_format=1\n[Data]\n");
  choice_ = "maps";
  struct Case {
    Rect tile;
    int tag;
    const char* explanation;
  };
  const Case cases[] = {
      {kCleaningFirstTile, 3,
       "Please select the folder that contains field map data to be cleaned.  This will remove stray data from all "
       "DAT files found in this folder and its subfolders."},
      {kCleaningSecondTile, 4,
       "Please select the folder that contains field map data to be scanned.  This will correct missing population "
       "values in all DAT files found in this folder and its subfolders."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    auto& hub = second_page();
    tap_rect(c.tile);
    EXPECT_EQ(popup_messages(), (std::vector<std::string>{c.explanation}));
    // The tap alone must not open the chooser; it opens after the answer 1 below.
    EXPECT_TRUE(titles_.empty());
    hub.on_popup_answer(c.tag, 1);
    EXPECT_EQ(titles_, (std::vector<std::string>{"Select the Field Map Data Folder"}));
    EXPECT_EQ(popup_messages(),
              (std::vector<std::string>{"1 field map files were processed.  None required changes."}));
    EXPECT_FALSE(std::filesystem::exists("maps/north/field_map_2017_04_05_001.dat.clean"));
    // Both cases share the fixture, and each expects exactly one title.
    titles_.clear();
  }
}

TEST_F(DataTabCleaningTest, ACancelledChooserEndsTheJobSilently) {
  auto& hub = second_page();
  hub.on_popup_answer(3, 1);
  EXPECT_EQ(titles_.size(), 1u);
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(DataTabCleaningTest, TheReportSaysWhatWasFoundAndDone) {
  struct Case {
    // The three numbers are files found, files processed and files changed: {3, 2, 1} reports 2
    // processed and 1 changed, while {3, 0, 0} means files were there but none was unprocessed.
    FieldMapCleaningCount count;
    FieldMapCleaningMode mode;
    const char* report;
  };
  const Case cases[] = {
      {{0, 0, 0}, FieldMapCleaningMode::kStrayData, "No field map files were found in the selected folder."},
      {{3, 0, 0},
       FieldMapCleaningMode::kPopulation,
       "No unprocessed field map files were found in the selected folder."},
      {{3, 2, 0}, FieldMapCleaningMode::kStrayData, "2 field map files were processed.  None required changes."},
      {{3, 2, 1},
       FieldMapCleaningMode::kStrayData,
       "2 field map files were processed.  Stray data was removed from 1 files."},
      {{3, 3, 2},
       FieldMapCleaningMode::kPopulation,
       "3 field map files were processed.  Population data was added to 2 files."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    EXPECT_EQ(field_map_cleaning_message(c.count, c.mode), c.report);
  }
}

}  // namespace
}  // namespace Gui::test
