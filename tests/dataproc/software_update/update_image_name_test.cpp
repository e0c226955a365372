// What an update image's file name tells, which images apply, and the
// natural order of the list.
#include "dataproc/software_update/update_image_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "options/version.h"
#include "support/clean_options_test.h"

namespace {

using UpdateImageNameTest = CleanOptionsTest;

// The running version with its patch moved by delta, as "x.y.z".
std::string running_with_patch(int delta) {
  // Names are built from the running version because incremental images are judged against it;
  // fixed numbers would stop fitting at the next release. With 2017.1.3 running, a delta of 1
  // gives "2017.1.4".
  const SoftwareVersion& running = running_software_version();
  return std::to_string(running.major) + "." + std::to_string(running.minor) + "." +
         std::to_string(running.patch + delta);
}

// The display name is enough for the comparison tests, which order images by it.
UpdateImage image_named(const std::string& display_name) {
  UpdateImage image;
  image.display_name = display_name;
  return image;
}

}  // namespace

TEST_F(UpdateImageNameTest, NamesOfBothPatternsAreRead) {
  struct Case {
    std::string name;
    std::string file_name;
    std::string display_name;
    int major, minor, patch;
    bool harvest, incremental;
  };
  // Surrounding white space is trimmed from the file name, and a copy number such as " (1)" stays
  // in it but not in the display name. The display name keeps the digits as written, "01.2.10",
  // while the parts are read as numbers, 1, 2 and 10. Dadizor names set harvest, and their display
  // name ends in a space.
  const Case cases[] = {
      {"Orvane_update_1.2.3_full.img", "Orvane_update_1.2.3_full.img", "1.2.3 Full", 1, 2, 3, false, false},
      {" Orvane_update_1.2.3_full (1).img ", "Orvane_update_1.2.3_full (1).img", "1.2.3 Full", 1, 2, 3, false, false},
      {"\tOrvane_update_01.2.10_full.img\n", "Orvane_update_01.2.10_full.img", "01.2.10 Full", 1, 2, 10, false, false},
      {"Dadizor_4.5.6_gen1.img", "Dadizor_4.5.6_gen1.img", "Kestrion - 4.5.6 ", 4, 5, 6, true, false},
      {"Dadizor_4.5.6_gen1 (2).img", "Dadizor_4.5.6_gen1 (2).img", "Kestrion - 4.5.6 ", 4, 5, 6, true, false},
      {"Orvane_update_" + running_with_patch(1) + "_inc.img", "Orvane_update_" + running_with_patch(1) + "_inc.img",
       running_with_patch(1) + " Incremental", running_software_version().major, running_software_version().minor,
       running_software_version().patch + 1, false, true},
      // "." of the pattern matches any character but "/".
      {"Orvane_update_1.2.3_fullximg", "Orvane_update_1.2.3_fullximg", "1.2.3 Full", 1, 2, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateImage image;
    ASSERT_TRUE(parse_update_image_name(c.name, &image));
    EXPECT_EQ(image.file_name, c.file_name);
    EXPECT_EQ(image.display_name, c.display_name);
    EXPECT_EQ(image.major, c.major);
    EXPECT_EQ(image.minor, c.minor);
    EXPECT_EQ(image.patch, c.patch);
    EXPECT_EQ(image.harvest, c.harvest);
    EXPECT_EQ(image.incremental, c.incremental);
  }
}

TEST_F(UpdateImageNameTest, OtherNamesAreRefusedAndLeaveTheEntry) {
  // The pattern must fit the whole name and respects upper and lower case. The incremental name
  // does fit, but its patch equals the running one, so the image does not apply and is refused as
  // well.
  const std::string refused[] = {
      "Orvane_update_1.2.3_beta.img",
      "Orvane_update_1.2_full.img",
      "Orvane_update_1.2.3_full.img.sig",
      "orvane_update_1.2.3_full.img",
      "Dadizor_4.5.6_gen2.img",
      "Orvane_update_1.2.3_full/img",
      "Orvane_update_1.2.3_full..img",
      "Orvane_update_" + running_with_patch(0) + "_inc.img",  // nothing to add
      "",
  };
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    UpdateImage image;
    // A mark that must survive: a refused name may not leave a half-filled entry behind.
    image.display_name = "untouched";
    EXPECT_FALSE(parse_update_image_name(name, &image));
    EXPECT_EQ(image.display_name, "untouched");
  }
}

TEST_F(UpdateImageNameTest, TheLogTellsWhichImagesWereFoundOrDoNotApply) {
  opt::d_software_update = 1;
  UpdateImage image;
  EXPECT_TRUE(parse_update_image_name("Orvane_update_1.2.3_full.img", &image));
  EXPECT_FALSE(parse_update_image_name("Orvane_update_" + running_with_patch(0) + "_inc.img", &image));
  // Both outcomes are logged with the display name. Taking the lines also empties the log, so the
  // check with the option off sees only what came after it.
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"SoftwareUpdate: Found update 1.2.3 Full",
                                                             "SoftwareUpdate: Update " + running_with_patch(0) +
                                                                 " Incremental not applcable"}));
  opt::d_software_update = 0;
  EXPECT_TRUE(parse_update_image_name("Orvane_update_1.2.3_full.img", &image));
  EXPECT_TRUE(take_log_line_texts().empty());
}

TEST(UpdateImageApplies, AnIncrementalImageAppliesOnlyAboveThePatchOfTheRunningRelease) {
  struct Case {
    int major, minor, patch;
    bool incremental;
    SoftwareVersion running;
    bool applies;
  };
  const SoftwareVersion running{2017, 1, 3};
  // An incremental image needs the same major and minor as the running version and a greater
  // patch. With 2017.1.3 running, 2017.1.4 and 2017.1.30 apply, 2017.1.3 adds nothing, and
  // 2017.2.4 is refused despite its greater patch because the minor differs.
  const Case cases[] = {
      {2017, 1, 4, true, running, true},         {2017, 1, 30, true, running, true}, {2017, 1, 3, true, running, false},
      {2017, 1, 2, true, running, false},        {2017, 2, 4, true, running, false}, {2018, 1, 4, true, running, false},
      {0, 0, 1, true, SoftwareVersion{}, false},  // running version not set
      {1, 0, 0, false, running, true},            // full images always
      {1, 0, 0, false, SoftwareVersion{}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.patch << (c.incremental ? " inc" : ""));
    UpdateImage image;
    image.major = c.major;
    image.minor = c.minor;
    image.patch = c.patch;
    image.incremental = c.incremental;
    EXPECT_EQ(update_image_applies(image, c.running), c.applies);
  }
}

TEST(SoftwareVersionText, ThreePartsMakeAVersionFewerLeaveItUnset) {
  struct Case {
    const char* text;
    int major, minor, patch;
  };
  // A part that is not a number reads as 0 and a fourth part is ignored, so "x.2.3" still makes a
  // version. With fewer than three parts nothing is taken over, and all parts stay at -1.
  const Case cases[] = {
      {"2017.1.3", 2017, 1, 3}, {"1.2.3.4", 1, 2, 3}, {"x.2.3", 0, 2, 3},
      {"1.2", -1, -1, -1},      {"", -1, -1, -1},     {"7", -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SoftwareVersion version = parse_software_version(c.text);
    EXPECT_EQ(version.major, c.major);
    EXPECT_EQ(version.minor, c.minor);
    EXPECT_EQ(version.patch, c.patch);
  }
  const SoftwareVersion running = parse_software_version(kOrvVersion);
  EXPECT_EQ(running_software_version().major, running.major);
  EXPECT_TRUE(running_software_version().is_set());
}

TEST(CompareUpdateImages, VersionsAscendIncrementalBeforeFullYieldMonitorLast) {
  const std::vector<std::string> ascending = {
      "1.2.3 Incremental", "1.2.3 Full",  "1.2.9 Full",        "1.2.10 Full",
      "2.0.0 Full",        "10.0.0 Full", "Kestrion - 1.0.0 ", "Kestrion - 9.9.9 ",
  };
  std::vector<UpdateImage> list;
  for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) list.push_back(image_named(*it));
  // Reversed and then turned by three, the list starts with "2.0.0 Full", so the sort gets input
  // that is neither in order nor simply backwards.
  std::rotate(list.begin(), list.begin() + 3, list.end());
  std::sort(list.begin(), list.end(), compare_update_images);
  std::vector<std::string> sorted;
  for (const UpdateImage& image : list) sorted.push_back(image.display_name);
  EXPECT_EQ(sorted, ascending);
}

TEST(CompareUpdateImages, PairsCompareAsTheRanksSay) {
  struct Case {
    const char* a;
    const char* b;
    bool a_first;
    bool b_first;
  };
  // Higher ranks go first: digits, then other characters, then letters, then the end of the text.
  // So "Fullx" precedes "Full", whose end meets the x, and a precedes B because its code is 97
  // against 66.
  const Case cases[] = {
      {"1.2.9 Full", "1.2.10 Full", true, false},
      {"01.2.3 Full", "1.2.3 Full", false, false},  // leading zeros skipped: equal
      {"1.2.3 Full", "1.2.3 Full", false, false},
      {"1.2.3 Full", "1.2.3 Fullx", false, true},  // the end ranks lowest
      {"1.2.3 a", "1.2.3 B", true, false},         // letters by their codes, the greater first
      {"1.2.3 (", "1.2.3 Z", true, false},         // other characters above letters
      {"1.2.3 Z", "1.2.3 9", false, true},         // digits above everything
      {"", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    // Each pair is compared both ways. Equal names must give false in both directions, as
    // std::sort requires of its comparison.
    EXPECT_EQ(compare_update_images(image_named(c.a), image_named(c.b)), c.a_first);
    EXPECT_EQ(compare_update_images(image_named(c.b), image_named(c.a)), c.b_first);
  }
}
