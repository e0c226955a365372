// Configuration packages written and read back through the zip tools, in a
// working folder of the test's own ("./mapping" holds the work folders).
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "io/zip_file.h"
#include "mapping/import/config_package.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

using veltrin::mapping::ConfigPackage;
using veltrin::mapping::PackageKey;

namespace {

// Major, minor and patch take one byte each: 2 * 65536 gives 131072, and 1 * 65536 + 9 * 256 + 9
// gives 67849. The tests use the two values for the two sides of version 2, where enciphering
// begins.
constexpr int32_t kVersion2 = 131072;      // 2.0.0
constexpr int32_t kVersion1_9_9 = 67849;   // 1.9.9
// Both parts are 16 bytes long. The key holds no zero byte, so it is not cut short when a string
// is made from the literal.
const PackageKey kKey{"\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA\xBB\xCC\xDD\xEE\xF0\x01", "Iv-Of-16-Chars.."};

// The result is exactly size bytes long: the opening takes 24 and the end tag 4, with fill
// between. Size 32 resizes to 28, which adds 4 fill characters, and the end tag makes 32. A size
// under 28 would cut into the opening, and one under 4 would wrap around in the subtraction.
std::string xml_of_size(std::size_t size, char fill) {
  std::string text = "<?xml version=\"1.0\"?><a>";
  text.resize(size - 4, fill);
  return text + "</a>";
}

// Runs the zip tool in the working folder with these arguments after "-q".
void zip_in_working_folder(const std::vector<std::string>& arguments) {
  // The vector borrows its pointers from arguments, which outlives the call, and the null at the
  // end tells the spawn where the list stops.
  std::vector<const gchar*> argv = {"zip", "-q"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  gint status = -1;
  // With no working directory given, the child inherits the one the fixture has set, so relative
  // names resolve inside the temporary folder. No shell is involved, so names need no quoting.
  ASSERT_TRUE(g_spawn_sync(nullptr, const_cast<gchar**>(argv.data()), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                           nullptr, nullptr, nullptr, &status, nullptr));
  ASSERT_EQ(status, 0);
}

// Each test writes its sources to "src", its package beside that and its output to "out", so a
// listing of "out" shows only what an extraction put there.
class ConfigPackageTest : public ::testing::Test {
 protected:
  // Discards what was logged before, so the tests that count lines see only their own.
  ConfigPackageTest() { take_log_lines(); }

  // Writing the same name again replaces the source, which lets one test offer rx.xml to two
  // writers.
  std::string write_source(const std::string& name, const std::string& text) {
    const std::string path = dir_.file("src/" + name);
    g_mkdir_with_parents(dir_.file("src").c_str(), 0755);
    write_file_text(path, text);
    return path;
  }
  // The members as stored in the archive, unpacked without deciphering.
  std::string raw_member(const std::string& package, const std::string& name) {
    // The whole package is unpacked here, not only the named member. EXPECT is used because ASSERT
    // needs a function that returns nothing.
    const std::string folder = dir_.file("raw");
    EXPECT_TRUE(veltrin::io::ZipFile(package, 0).unzip(folder));
    return read_file_text(folder + "/" + name);
  }
  std::vector<std::string> extracted() { return folder_tree(dir_.file("out")); }

  // This must stay the first member: the others are initialised from it, and as members are
  // destroyed in reverse order, it also outlives working_.
  TempDir dir_;
  ScopedWorkingDir working_{dir_.path()};
  std::string package_ = dir_.file("fields.terravo");
  std::string out_ = dir_.file("out");
};

TEST_F(ConfigPackageTest, EncipheredMemberIsPaddedAndReadsBackWhole) {
  const std::string text = xml_of_size(100, 'q');
  ConfigPackage writer(package_, kVersion2, kKey);
  ASSERT_TRUE(writer.add_file(write_source("rx.xml", text)));

  const std::string stored = raw_member(package_, "rx.xml");
  // 100 bytes fill six blocks of 16 and 4 bytes of a seventh, so 12 more bring the member to 112.
  // Each added byte holds the count, 12 or 0x0C, as checked below.
  ASSERT_EQ(stored.size(), 112U);
  EXPECT_EQ(stored.find("<?xml"), std::string::npos);
  std::string deciphered = stored;
  // Deciphering here in place with a separate cipher checks the stored bytes without relying on
  // the reader.
  veltrin::mapping::PackageCipher cipher;
  ASSERT_TRUE(cipher.open(kKey));
  ASSERT_TRUE(cipher.decipher({reinterpret_cast<uint8_t*>(deciphered.data()), deciphered.size()}));
  EXPECT_EQ(deciphered.substr(0, 100), text);
  EXPECT_EQ(deciphered.substr(100), std::string(12, '\x0C'));

  g_mkdir_with_parents(out_.c_str(), 0755);
  // The version passed in is 0, yet the reader reports 2.0.0: for an existing package the stored
  // version counts, not the argument.
  ConfigPackage reader(package_, 0, kKey);
  EXPECT_EQ(reader.config_version(), kVersion2);
  ASSERT_TRUE(reader.extract_to(out_));
  EXPECT_EQ(read_file_text(out_ + "/rx.xml"), text);
  // The work folders under "./mapping" are gone again.
  EXPECT_EQ(folder_tree(dir_.file("mapping")), std::vector<std::string>{});
}

TEST_F(ConfigPackageTest, EveryMemberDeciphersFromTheIvAgain) {
  const std::string first = xml_of_size(32, 'a');  // whole blocks: no padding
  const std::string second = xml_of_size(77, 'b');
  ConfigPackage writer(package_, kVersion2, kKey);
  ASSERT_TRUE(writer.add_file(write_source("one.xml", first)));
  // A slash after the file name is tolerated, and the upper-case extension is accepted and kept in
  // the member's name.
  ASSERT_TRUE(writer.add_file(write_source("two.XML", second) + "/"));
  // A text of whole blocks stays at 32 bytes; padding that always adds something would give 48.
  // The reader therefore has to cope with members that end without padding.
  EXPECT_EQ(raw_member(package_, "one.xml").size(), 32U);

  g_mkdir_with_parents(out_.c_str(), 0755);
  ASSERT_TRUE(ConfigPackage(package_, 0, kKey).extract_to(out_));
  EXPECT_EQ(read_file_text(out_ + "/one.xml"), first);
  EXPECT_EQ(read_file_text(out_ + "/two.XML"), second);
}

TEST_F(ConfigPackageTest, BelowVersionTwoAndWithoutManifestMembersCopyAsTheyAre) {
  struct Case {
    const char* label;
    int32_t version;  // 0: no manifest at all
  };
  for (const Case c : {Case{"1.9.9", kVersion1_9_9}, Case{"no manifest", 0}}) {
    SCOPED_TRACE(c.label);
    const std::string package = dir_.file(std::string(c.label) + ".terravo");
    const std::string out = dir_.file(std::string(c.label) + "-out");
    // An empty key is enough here, as nothing is enciphered below version 2.
    ConfigPackage writer(package, c.version, PackageKey{});
    ASSERT_TRUE(writer.add_file(write_source("plain.xml", "not xml at all")));
    // Adding a file of another kind reports success, although it never reaches the output.
    ASSERT_TRUE(writer.add_file(write_source("notes.txt", "left out")));
    EXPECT_EQ(raw_member(package, "plain.xml"), "not xml at all");

    g_mkdir_with_parents(out.c_str(), 0755);
    ConfigPackage reader(package, 0, PackageKey{});
    EXPECT_EQ(reader.config_version(), c.version);
    ASSERT_TRUE(reader.extract_to(out));
    // The exact list also shows that no manifest is copied out with the members.
    EXPECT_EQ(folder_tree(out), std::vector<std::string>{"plain.xml"});
    EXPECT_EQ(read_file_text(out + "/plain.xml"), "not xml at all");
  }
}

TEST_F(ConfigPackageTest, DamagedMembersAreLeftOutAndTheOthersStillCopied) {
  ConfigPackage writer(package_, kVersion2, kKey);
  ASSERT_TRUE(writer.add_file(write_source("good.xml", xml_of_size(40, 'g'))));
  // The writer does not check the content, so this member is well enciphered and fails only when
  // it is read: the deciphered text is not XML.
  ASSERT_TRUE(writer.add_file(write_source("text.xml", "enciphered, but no XML inside")));
  // Adding through the zip file directly bypasses the enciphering. Junking the paths puts these
  // members at the archive's root, under their bare names.
  veltrin::io::ZipFile raw(package_, veltrin::io::ZipFile::ZIP_JUNK_PATHS);
  ASSERT_TRUE(raw.add(write_source("ragged.xml", std::string(21, 'r'))));  // not whole blocks
  ASSERT_TRUE(raw.add(write_source("empty.xml", "")));
  // 48 bytes are three whole blocks, so the length gives nothing away; deciphering turns the plain
  // text into bytes that no longer start as XML.
  ASSERT_TRUE(raw.add(write_source("plain.xml", xml_of_size(48, 'p'))));  // never enciphered

  g_mkdir_with_parents(out_.c_str(), 0755);
  // One bad member makes the result false, but the good one is still written.
  EXPECT_FALSE(ConfigPackage(package_, 0, kKey).extract_to(out_));
  EXPECT_EQ(extracted(), std::vector<std::string>{"good.xml"});
  EXPECT_EQ(read_file_text(out_ + "/good.xml"), xml_of_size(40, 'g'));
}

TEST_F(ConfigPackageTest, WithoutAKeyNothingEncipheredIsWrittenOrRead) {
  ConfigPackage unkeyed_writer(package_, kVersion2, PackageKey{});
  EXPECT_FALSE(unkeyed_writer.add_file(write_source("rx.xml", xml_of_size(64, 'k'))));

  ConfigPackage writer(package_, kVersion2, kKey);
  ASSERT_TRUE(writer.add_file(write_source("rx.xml", xml_of_size(64, 'k'))));
  g_mkdir_with_parents(out_.c_str(), 0755);
  EXPECT_FALSE(ConfigPackage(package_, 0, PackageKey{}).extract_to(out_));
  EXPECT_EQ(extracted(), std::vector<std::string>{});
  const std::vector<std::string> lines = take_log_line_texts();
  // One line comes from the refused write and one from the refused read; the keyed writer between
  // them adds none.
  EXPECT_EQ(count_lines_containing(lines, "no package key is set"), 2);
}

TEST_F(ConfigPackageTest, TheKeyAndIvNeverReachTheLog) {
  // Printable text can be searched for in the log lines. Both parts are 16 characters long, as the
  // cipher needs.
  const PackageKey printable{"KeyOfSixteenByte", "IvOfSixteenBytes"};
  ConfigPackage writer(package_, kVersion2, printable);
  ASSERT_TRUE(writer.add_file(write_source("rx.xml", xml_of_size(50, 'z'))));
  // Exactly one block, so it gets past the length check and fails on its deciphered content.
  veltrin::io::ZipFile(package_, veltrin::io::ZipFile::ZIP_JUNK_PATHS).add(write_source("bad.xml", "0123456789abcdef"));
  g_mkdir_with_parents(out_.c_str(), 0755);
  EXPECT_FALSE(ConfigPackage(package_, 0, printable).extract_to(out_));
  EXPECT_FALSE(ConfigPackage(dir_.file("missing.terravo"), 0, printable).extract_to(out_));
  for (const std::string& line : take_log_line_texts()) {
    EXPECT_EQ(line.find("KeyOfSixteenByte"), std::string::npos) << line;
    EXPECT_EQ(line.find("IvOfSixteenBytes"), std::string::npos) << line;
  }
}

TEST_F(ConfigPackageTest, ALinkMemberNeverReachesTheFileItNames) {
  // Writing to x.xml through the link would overwrite this file, which lies outside the output
  // folder.
  const std::string victim = dir_.file("program.cfg");
  write_file_text(victim, "program file");
  g_mkdir_with_parents(dir_.file("links").c_str(), 0755);
  ASSERT_EQ(::symlink(victim.c_str(), dir_.file("links/x.xml").c_str()), 0);
  ConfigPackage writer(package_, kVersion2, kKey);
  ASSERT_TRUE(writer.add_file(write_source("good.xml", xml_of_size(40, 'g'))));
  // "-y" stores the link itself instead of the file it points to, and "-j" drops the folder, so
  // the member is named x.xml.
  zip_in_working_folder({"-y", "-j", package_, dir_.file("links/x.xml")});

  g_mkdir_with_parents(out_.c_str(), 0755);
  EXPECT_FALSE(ConfigPackage(package_, 0, kKey).extract_to(out_));
  EXPECT_EQ(read_file_text(victim), "program file");
  // A link stops the whole extraction: unlike with a damaged member, even good.xml is held back.
  EXPECT_EQ(extracted(), std::vector<std::string>{});
}

TEST_F(ConfigPackageTest, AFolderNamedAsAPrescriptionIsSkipped) {
  ConfigPackage writer(package_, kVersion1_9_9, PackageKey{});
  ASSERT_TRUE(writer.add_file(write_source("good.xml", xml_of_size(40, 'g'))));
  g_mkdir_with_parents(dir_.file("nested.xml").c_str(), 0755);
  write_file_text(dir_.file("nested.xml/inner.txt"), "inside");
  // The relative name keeps the folder at the archive's root, where its name passes for a
  // prescription's.
  zip_in_working_folder({"-r", package_, "nested.xml"});

  g_mkdir_with_parents(out_.c_str(), 0755);
  EXPECT_FALSE(ConfigPackage(package_, 0, PackageKey{}).extract_to(out_));
  // Only the folder is passed over. The result is false, as with a damaged member, but the good
  // file is copied.
  EXPECT_EQ(extracted(), std::vector<std::string>{"good.xml"});
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "not a regular file"), 1);
}

}  // namespace
