// The result of the last update, shown once at start-up.
#include "dataproc/software_update/last_update_result.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "dataproc/software_update/software_update.h"
#include "support/clean_options_test.h"
#include "support/posted_popups.h"
#include "support/temp_dir.h"

class LastUpdateResultTest : public CleanOptionsTest {
 protected:
  LastUpdateResultTest() : working_(dir_.path()) {}

  void SetUp() override {
    CleanOptionsTest::SetUp();
    get_display_config(&saved_display_);
    take_gui_inbox();
  }

  void TearDown() override {
    take_gui_inbox();
    {
      std::lock_guard lock(display_config_mutex);
      display_config = saved_display_;
    }
    CleanOptionsTest::TearDown();
  }

  static void set_result(int8_t result) {
    std::lock_guard lock(display_config_mutex);
    display_config.last_software_update_result = result;
  }

  static int8_t result() {
    std::lock_guard lock(display_config_mutex);
    return display_config.last_software_update_result;
  }

  TempDir dir_;
  ScopedWorkingDir working_;
  DisplayConfig saved_display_;
};

TEST_F(LastUpdateResultTest, EachResultShowsItsPopupOnceAndRemovesTheImage) {
  struct Case {
    int8_t result;
    std::vector<std::string> popups;
    bool image_kept;
  };
  const Case cases[] = {
      {0, {}, true},
      {1, {"System software update completed successfully"}, false},
      {2, {"System software update failed"}, false},
      {7, {}, false},  // an unknown result shows nothing but still clears
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    ASSERT_EQ(g_mkdir_with_parents(kUpdateFolder, 0777), 0);
    write_file_text(kUpdateImagePath, "installed image");
    set_result(c.result);
    report_last_software_update();
    std::vector<std::string> texts;
    for (const Gui::Popup& popup : take_posted_popups()) texts.push_back(popup.message);
    EXPECT_EQ(texts, c.popups);
    EXPECT_EQ(g_file_test(kUpdateImagePath, G_FILE_TEST_EXISTS) != 0, c.image_kept);
    EXPECT_EQ(result(), 0);
    take_log_lines();

    // The next start shows nothing more.
    report_last_software_update();
    EXPECT_TRUE(take_posted_popups().empty());
  }
}
