// The worker jobs of the data screens run on the test's thread: the swath
// jobs' answer packets and the harvest data jobs' popups and files.
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mapping/import/harvest_data_runnables.h"
#include "mapping/import/swath_runnables.h"
#include "options/options.h"
#include "packets/gui_result_packets.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

// The value packets on the GUI inbox, as {type, value}; other packets are dropped.
std::vector<std::pair<int32_t, int32_t>> take_value_packets() {
  std::vector<std::pair<int32_t, int32_t>> values;
  while (void* packet = ThreadComm::gui_in_pop()) {
    // The type is read first, and the value only once the type is one of the two that carry the
    // job's result.
    const auto* value = static_cast<const GuiValuePacket*>(packet);
    if (value->type == GUI_DATA_IN_SWATH_EXPORT_DONE || value->type == GUI_DATA_IN_SWATH_IMPORT_DONE) {
      values.emplace_back(value->type, value->value);
    }
    // Every popped packet is released, including those of other types, after its numbers have been
    // copied.
    release_gui_packet(packet);
  }
  return values;
}

// The popup requests as "message|first button", each a post of the first
// one's key: the result replaces the waiting popup, which has no button.
std::vector<std::string> harvest_popup_texts() {
  std::vector<std::string> texts;
  const GuiInboxContent inbox = take_gui_inbox();
  for (const PostedPopup& posted : inbox.popups) {
    EXPECT_EQ(posted.action, GUI_POPUP_POST) << posted.popup.message;
    // Group and number together form the key, so comparing each with the first popup's proves that
    // the later post replaces the earlier one. With no popups the loop does not run, and front()
    // is never called on an empty list.
    EXPECT_EQ(posted.popup.group, inbox.popups.front().popup.group) << posted.popup.message;
    EXPECT_EQ(posted.popup.number, inbox.popups.front().popup.number) << posted.popup.message;
    texts.push_back(posted.popup.message + "|" + posted.popup.buttons[0]);
  }
  return texts;
}

// The jobs are run by calling run() directly, so their packets, popups and files are complete when
// it returns. The constructor clears the inbox and the log of anything left by earlier tests.
class ImportRunnablesTest : public ::testing::Test {
 protected:
  ImportRunnablesTest() {
    take_gui_inbox();
    take_log_lines();
  }
  // Each file contains its own relative path, so a copy can be checked for having come from the
  // right source.
  void data_file(const std::string& relative) {
    const std::string path = dir_.file("dadizor/data/" + relative);
    g_mkdir_with_parents(path.substr(0, path.rfind('/')).c_str(), 0755);
    write_file_text(path, relative);
  }

  // Declared before working_, which is initialised from its path and is destroyed first.
  TempDir dir_;
  ScopedWorkingDir working_{dir_.path()};
};

TEST_F(ImportRunnablesTest, SwathJobsAnswerWithTheirResult) {
  g_mkdir_with_parents("field", 0755);
  write_file_text("field/planted.tm", "any bytes");
  // The folder for the archive does not exist, so the export fails.
  Mapping::SwathExportRunnable(veltrin::mapping::SwathExport("field", "no/folder/swath.zip")).run();
  Mapping::SwathImportRunnable(veltrin::mapping::SwathImport("missing.zip", "work", "field")).run();
  Mapping::SwathExportRunnable(veltrin::mapping::SwathExport("field", "swath.zip")).run();
  // Each job answers once, in the order run, with 1 for success and 0 for failure. The two
  // failures come first, so the last packet also shows that the export works after them.
  EXPECT_EQ(take_value_packets(), (std::vector<std::pair<int32_t, int32_t>>{{GUI_DATA_IN_SWATH_EXPORT_DONE, 0},
                                                                            {GUI_DATA_IN_SWATH_IMPORT_DONE, 0},
                                                                            {GUI_DATA_IN_SWATH_EXPORT_DONE, 1}}));
}

TEST_F(ImportRunnablesTest, HarvestExportCopiesTheDataIntoItsNumberedFolder) {
  data_file("yield.dat");
  data_file("sub/moisture.dat");
  for (const int on_x86 : {1, 0}) {
    SCOPED_TRACE(on_x86);
    const ScopedOption x86_option(opt::x86, on_x86);
    // The number is 8 in the first pass and 7 in the second, so the folders do not collide and
    // both can be checked after the loop.
    Mapping::KSDExportRunnable(7 + on_x86).run();
    // The waiting popup has an empty first button, so nothing follows its bar.
    EXPECT_EQ(harvest_popup_texts(),
              (std::vector<std::string>{"Please wait...|", "Ruzozed data has been exported.|OK"}));
  }
  EXPECT_EQ(folder_tree("usb"), (std::vector<std::string>{"Dadizor_7", "Dadizor_7/sub", "Dadizor_7/sub/moisture.dat",
                                                          "Dadizor_7/yield.dat", "Dadizor_8", "Dadizor_8/sub",
                                                          "Dadizor_8/sub/moisture.dat", "Dadizor_8/yield.dat"}));
  EXPECT_EQ(read_file_text("usb/Dadizor_7/sub/moisture.dat"), "sub/moisture.dat");
}

// No data files are written in this test, so the first two cases fail on the missing data folder.
// The third fails earlier, at the drive, and expects no particular log line.
TEST_F(ImportRunnablesTest, HarvestJobsShowTheErrorTextWhenTheyFail) {
  struct Case {
    const char* label;
    bool export_job;
    bool drive;
    std::string shown;
    const char* logged;
  };
  const Case cases[] = {
      {"export of missing data", true, true, "Could not open directory.|OK",
       "KSDExportRunnable: copy_directory returned FALSE"},
      {"delete of missing data", false, true, "Could not open directory.|OK",
       "KSDDeleteRunnable: remove_directory returned FALSE"},
      {"export without a drive", true, false, "Please insert USB Flash drive, and try again|OK", nullptr},
  };
  const ScopedOption x86_option(opt::x86, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A file where the mount point goes fails the mount.
    if (!c.drive) write_file_text("usb", "a file");
    if (c.export_job) {
      Mapping::KSDExportRunnable(3).run();
    } else {
      Mapping::KSDDeleteRunnable().run();
    }
    // The waiting popup is posted even when the job fails, and the error then takes its place.
    EXPECT_EQ(harvest_popup_texts(), (std::vector<std::string>{"Please wait...|", c.shown}));
    if (c.logged != nullptr) {
      // Taking the lines also empties the log, so each case counts only its own.
      EXPECT_EQ(count_lines_containing(take_log_line_texts(), c.logged), 1);
    }
    // Clears whatever the case left at the mount point, be it a file or a folder, before the next
    // one starts; a missing path is no error.
    std::filesystem::remove_all("usb");
  }
}

TEST_F(ImportRunnablesTest, HarvestDeleteRemovesTheData) {
  data_file("yield.dat");
  data_file("sub/moisture.dat");
  Mapping::KSDDeleteRunnable().run();
  EXPECT_EQ(harvest_popup_texts(), (std::vector<std::string>{"Please wait...|", "Ruzozed data has been deleted.|OK"}));
  // The data folder itself goes, along with its subfolder, while its parent stays.
  EXPECT_FALSE(g_file_test("dadizor/data", G_FILE_TEST_EXISTS));
  EXPECT_TRUE(g_file_test("dadizor", G_FILE_TEST_IS_DIR));
}

}  // namespace
