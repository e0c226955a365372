// Copies of exported files in the display unit's folder on the USB drive,
// joined-path copies and file names made from the user's texts.
#include "fieldmap/usb_export.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fieldmap/usb_drive.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the USB export and joined-copy functions on real files in a temporary working directory and
// checks return values, error texts and file contents. The fixture writes a one-line source CSV
// before each of its tests, and relative paths such as ./usb resolve inside that directory.
// Mounting is judged from the debug log: lines are taken once before the action to discard old
// ones, and again afterwards to see what it logged. The file name cases at the end touch no files
// and need no fixture.
constexpr char kExportedCsv[] = "Orvane_SystemLog.csv";
// Serial number 42 padded to seven digits, so tests that look in this folder must export with
// serial 42.
constexpr char kUnitFolder[] = "./usb/DisplayUnit_0000042";

class UsbExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    take_log_lines();
    write_file_text(kExportedCsv, "Event Code\r\n");
  }

  // Whether every mount was paired with an unmount.
  static bool mounts_paired(const std::vector<std::string>& lines) {
    int mounts = 0;
    int unmounts = 0;
    for (const std::string& line : lines) {
      // Matching at index 0 makes this a prefix test, so an "Unmounting" line does not count as a
      // mount.
      mounts += line.rfind("Mounting USB drive", 0) == 0 ? 1 : 0;
      unmounts += line.rfind("Unmounting USB drive", 0) == 0 ? 1 : 0;
    }
    // A call that never mounts fails here too, as does one that mounts twice; the order of the two
    // lines is not checked.
    return mounts == 1 && unmounts == 1;
  }

  // Declared before cwd_, whose initializer reads its path; destruction runs in reverse, so cwd_
  // ends while the directory still exists.
  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST_F(UsbExportTest, CopiesTheSystemLogExportIntoTheFolderOfTheUnit) {
  std::string error;
  // Nothing has created ./usb yet, so the export has to make the whole folder path itself.
  ASSERT_EQ(syslog_copy_export_to_usb(42, &error), 1) << error;
  EXPECT_EQ(read_file_text(std::string(kUnitFolder) + "/" + kExportedCsv), "Event Code\r\n");
  EXPECT_TRUE(mounts_paired(take_log_lines()));
}

TEST_F(UsbExportTest, FailuresReportATextAndReleaseTheDrive) {
  // Target of the link case; it must stay empty, which shows that nothing was written through the
  // link.
  const TempDir outside;
  const struct {
    const char* name;
    std::function<void()> prepare;
    const char* error;
  } cases[] = {
      {"a file in the folder's place",
       [] {
         fs::create_directories("usb");
         write_file_text(kUnitFolder, "x");
       },
       "Error creating export directory."},
      {"a link leading off the drive",
       [&outside] {
         fs::create_directories("usb");
         // A link to a directory passes an ordinary is-a-directory test, so the expected error
         // shows the link is refused, not followed.
         fs::create_directory_symlink(outside.path(), kUnitFolder);
       },
       "Error creating export directory."},
      {"no export to copy", [] { fs::remove(kExportedCsv); }, "Error reading source file."},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case starts afresh: remove_all deletes a link and not its target, and the source is
    // rewritten in case an earlier case removed it.
    fs::remove_all("usb");
    write_file_text(kExportedCsv, "Event Code\r\n");
    test.prepare();
    // Taken after the preparation so that the count below covers this export alone.
    take_log_lines();
    std::string error;
    EXPECT_EQ(syslog_copy_export_to_usb(42, &error), 0);
    EXPECT_EQ(error, test.error);
    // A failed export must still unmount the drive.
    EXPECT_TRUE(mounts_paired(take_log_lines()));
    EXPECT_TRUE(fs::is_empty(outside.path()));
  }
}

TEST_F(UsbExportTest, TheFolderCarriesTheSerialNumberInAtLeastSevenDigits) {
  // Seven is a minimum width: 1234 is padded to 0001234, while 12345678 keeps its eight digits.
  const struct {
    uint32_t serial;
    const char* folder;
  } cases[] = {
      {1234, "./usb/DisplayUnit_0001234"}, {12345678, "./usb/DisplayUnit_12345678"}, {0, "./usb/DisplayUnit_0000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    std::string error;
    ASSERT_EQ(export_to_usb(kExportedCsv, "log.csv", 0, c.serial, &error), 1) << error;
    EXPECT_EQ(read_file_text(std::string(c.folder) + "/log.csv"), "Event Code\r\n");
  }
}

TEST_F(UsbExportTest, AppendAddsToTheExportedFile) {
  ASSERT_EQ(export_to_usb(kExportedCsv, "log.csv", 0, 42, nullptr), 1);
  ASSERT_EQ(export_to_usb(kExportedCsv, "log.csv", 1, 42, nullptr), 1);
  // Without append the file starts over, so the copies in it number 1, 2, 1 and 2 after the four
  // calls; a third call that appended would leave four. The null error pointer is accepted
  // throughout.
  ASSERT_EQ(export_to_usb(kExportedCsv, "log.csv", 0, 42, nullptr), 1);
  ASSERT_EQ(export_to_usb(kExportedCsv, "log.csv", 1, 42, nullptr), 1);
  EXPECT_EQ(read_file_text(std::string(kUnitFolder) + "/log.csv"), "Event Code\r\nEvent Code\r\n");
}

TEST_F(UsbExportTest, JoinedCopiesAddNoSeparator) {
  fs::create_directories("from");
  fs::create_directories("to");
  write_file_text("from/a.txt", "a");
  // The parts are concatenated as they stand: "to/c" and ".txt" give to/c.txt. A null or empty
  // name leaves the folder text as the whole path, but a null folder fails even where the name
  // alone would be a usable path.
  const struct {
    const char* source_folder;
    const char* source_name;
    const char* destination_folder;
    const char* destination_name;
    int result;
    const char* made;
  } cases[] = {
      {"from/", "a.txt", "to/", "b.txt", 1, "to/b.txt"},
      {"from/a", ".txt", "to/c", ".txt", 1, "to/c.txt"},
      {"from/a.txt", nullptr, "to/d.txt", nullptr, 1, "to/d.txt"},
      {"from/a.txt", "", "to/e.txt", "", 1, "to/e.txt"},
      {nullptr, "from/a.txt", "to/", "f.txt", 0, "to/f.txt"},
      {"from/", "a.txt", nullptr, "to/g.txt", 0, "to/g.txt"},
      {"from/", "missing.txt", "to/", "h.txt", 0, "to/h.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.made);
    EXPECT_EQ(copy_file_joined(c.source_folder, c.source_name, c.destination_folder, c.destination_name), c.result);
    // A failed copy must leave no destination file behind, not even an empty one.
    EXPECT_EQ(fs::exists(c.made), c.result == 1);
    if (c.result == 1) {
      EXPECT_EQ(read_file_text(c.made), "a");
    }
  }
  // Longer than the one-byte source, so a tail left by a missing truncation would show.
  write_file_text("to/b.txt", "longer older content");
  ASSERT_EQ(copy_file_joined("from/", "a.txt", "to/", "b.txt"), 1);
  EXPECT_EQ(read_file_text("to/b.txt"), "a");  // overwritten
}

TEST(SanitizeFileNameTest, KeepsLettersAndDigitsTrimsAndJoinsWithUnderscores) {
  // Unwanted characters at the ends are dropped and each inner one becomes its own underscore: in
  // "  Field #3 (North) " the pairs " #" and " (" give two underscores each, and ") " disappears.
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"  Field #3 (North) ", "Field__3__North"},
      {"North40", "North40"},
      {"\tWest\n", "West"},
      {"a.b/c", "a_b_c"},
      {"\xC3\xA9t\xC3\xA9", "t"},  // bytes of other letters are no ASCII letters
      {"#!?", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The result belongs to the caller and is released with g_free, also when the assertion below
    // leaves the test early.
    const std::unique_ptr<char, decltype(&g_free)> name(sanitize_file_name(c.text), &g_free);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name.get(), c.name);
  }
  // Null gives null, whereas a text with nothing to keep gives an allocated empty string.
  EXPECT_EQ(sanitize_file_name(nullptr), nullptr);
}

}  // namespace
