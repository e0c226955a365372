// Loading MO catalogues: sound ones, the magic checks, and damaged files,
// which must be refused with MO_FILE_INVALID without reading out of bounds.
#include "i18n/mo_file_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mo_fixture.h"
#include "support/numbered.h"
#include "support/temp_dir.h"

namespace {

using mo_test::build_mo;
using mo_test::Entry;
using mo_test::put_word;
using namespace std::string_literals;

// Writes catalogue bytes to a temporary file, loads them with moFileReader and checks the result
// code, the error text, the entry count and the lookups. Sound files come from build_mo; damaged
// ones are the same bytes with table or header words overwritten or the end cut off. Keys and
// translations carry explicit lengths because they may contain zero bytes. Loading does not empty
// the reader, so entries add up over several loads, and those read before a damaged entry remain.
const char kStreamBad[] = "Stream bad during reading. The .mo-file seems to be invalid or has bad descriptions!";

// Builds the string from the length, since stopping at the first zero byte would cut
// "Datei\0Dateien" to "Datei".
std::string text_of(const MoText& found) { return std::string(found.text, found.length); }

class MoFileReaderTest : public ::testing::Test {
 protected:
  // Uses one path and one reader, so a second call in the same test loads on top of the first.
  MoResult load_bytes(const std::string& bytes) {
    write_file_text(path_, bytes);
    return reader_.load(path_);
  }

  TempDir dir_;
  // The initializer calls dir_, so dir_ must stay declared above it.
  std::string path_ = dir_.file("test.gmo");
  moFileReader reader_;
};

TEST_F(MoFileReaderTest, LoadsEntriesWithTheirFullLengths) {
  // The s suffix keeps the zero byte inside a literal; a plain literal would become a string that
  // ends at "File".
  ASSERT_EQ(load_bytes(build_mo({{"", "Language: de\n"},
                                 {"Hello", "Hallo"},
                                 {"File\0Files"s, "Datei\0Dateien"s},
                                 {"Empty", ""}})),
            MO_OK);
  EXPECT_EQ(reader_.count(), 4u);
  EXPECT_TRUE(reader_.errorText().empty());

  EXPECT_EQ(text_of(reader_.lookup("Hello", 5)), "Hallo");
  EXPECT_EQ(text_of(reader_.lookup("", 0)), "Language: de\n");
  // The length covers both ids and the zero between them: 4 + 1 + 5 = 10.
  EXPECT_EQ(text_of(reader_.lookup("File\0Files", 10)), "Datei\0Dateien"s);
  // An entry with an empty translation counts as found, so the result is empty and not the key.
  EXPECT_EQ(text_of(reader_.lookup("Empty", 5)), "");
  // The key is the given bytes, not a prefix of them.
  const char* hell = "Hello";
  const MoText prefix = reader_.lookup(hell, 4);
  EXPECT_EQ(prefix.text, hell);
  EXPECT_EQ(prefix.length, 4u);
}

TEST_F(MoFileReaderTest, LookupOfAnAbsentTextReturnsTheGivenPointer) {
  const char* text = "Not there";
  const MoText before = reader_.lookup(text, 9);  // empty catalogue
  EXPECT_EQ(before.text, text);
  EXPECT_EQ(before.length, 9u);
  ASSERT_EQ(load_bytes(build_mo({{"Hello", "Hallo"}})), MO_OK);
  const MoText after = reader_.lookup(text, 9);
  EXPECT_EQ(after.text, text);
  EXPECT_EQ(after.length, 9u);
}

TEST_F(MoFileReaderTest, ALaterLoadAddsAndReplacesEntries) {
  ASSERT_EQ(load_bytes(build_mo({{"Hello", "Hallo"}, {"Save", "Speichern"}})), MO_OK);
  ASSERT_EQ(load_bytes(build_mo({{"Hello", "Servus"}, {"Open", "Offen"}})), MO_OK);
  // Two loads of two entries give three, because "Hello" is in both and the later translation
  // replaces the earlier.
  EXPECT_EQ(reader_.count(), 3u);
  EXPECT_EQ(text_of(reader_.lookup("Hello", 5)), "Servus");
  EXPECT_EQ(text_of(reader_.lookup("Save", 4)), "Speichern");
  reader_.clear();
  EXPECT_EQ(reader_.count(), 0u);
}

TEST_F(MoFileReaderTest, ACountOfZeroOrLessGivesAnEmptyCatalogue) {
  // The count is taken as signed: 0x80000000 and 0xFFFFFFFF are negative in 32 bits, and
  // 0xFFFFFFFF is -1. They load as empty, unlike a positive count too large for the file, which is
  // refused.
  for (const uint32_t count : {0u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(count);
    std::string bytes = build_mo({});
    put_word(bytes, mo_test::kCountWord, count);
    EXPECT_EQ(load_bytes(bytes), MO_OK);
    EXPECT_EQ(reader_.count(), 0u);
  }
}

TEST_F(MoFileReaderTest, AMissingFileCannotBeOpened) {
  const std::string missing = dir_.file("missing.gmo");
  EXPECT_EQ(reader_.load(missing), MO_CANNOT_OPEN);
  EXPECT_EQ(reader_.errorText(), "Cannot open File " + missing);
}

TEST_F(MoFileReaderTest, WrongMagicNumbersAreRefused) {
  // 0xDE120495 is the right magic 0x950412DE with its four bytes in reverse order, so it gets its
  // own result, apart from a number that is simply wrong.
  EXPECT_EQ(load_bytes(build_mo({{"Hello", "Hallo"}}, 0xDE120495)), MO_MAGIC_REVERSED);
  EXPECT_EQ(reader_.errorText(), "Magic Number is reversed. We do not support this yet!");
  EXPECT_EQ(load_bytes(build_mo({{"Hello", "Hallo"}}, 0x12345678)), MO_MAGIC_INVALID);
  EXPECT_EQ(reader_.errorText(), "The Magic Number does not match in all cases!");
  EXPECT_EQ(reader_.count(), 0u);
}

// Each case damages a sound two-entry catalogue ("Hello", "Save").
struct Damage {
  const char* name;
  std::function<void(std::string&)> apply;
};

TEST_F(MoFileReaderTest, DamagedCataloguesAreRefusedAsInvalid) {
  const std::vector<Entry> entries{{"Hello", "Hallo"}, {"Save", "Speichern"}};
  const std::size_t n = entries.size();
  // With two entries the header takes bytes 0 to 27, the source table starts at 28, the
  // translation table at 44 and the texts at 60. In each table pair the length comes first and the
  // offset 4 bytes later. Cutting at translation_pair(2, 1) + 4 = 56 thus leaves the last pair
  // with a length but no offset.
  const std::vector<Damage> damages{
      {"empty file", [](std::string& b) { b.clear(); }},
      {"header cut after the magic", [](std::string& b) { b.resize(4); }},
      {"header cut one byte short", [](std::string& b) { b.resize(27); }},
      {"translation table cut", [n](std::string& b) { b.resize(mo_test::translation_pair(n, 1) + 4); }},
      {"count beyond the file", [](std::string& b) { put_word(b, mo_test::kCountWord, 1000); }},
      {"largest count", [](std::string& b) { put_word(b, mo_test::kCountWord, 0x7FFFFFFF); }},
      {"source offset beyond the file", [](std::string& b) { put_word(b, mo_test::source_pair(0) + 4, 0x00FFFFFF); }},
      {"source length beyond the file", [](std::string& b) { put_word(b, mo_test::source_pair(0), 0xFFFFFFFF); }},
      {"offset and length wrap 32 bits",
       [](std::string& b) {
         // 0x20 + 0xFFFFFFF0 is 0x100000010, which 32 bits shorten to 0x10, a position inside the
         // file. A bounds check that added the two in 32 bits would accept this pair.
         put_word(b, mo_test::source_pair(0), 0x20);
         put_word(b, mo_test::source_pair(0) + 4, 0xFFFFFFF0);
       }},
      {"translation offset beyond the file",
       [n](std::string& b) { put_word(b, mo_test::translation_pair(n, 0) + 4, static_cast<uint32_t>(b.size())); }},
      {"translation length beyond the file",
       [n](std::string& b) { put_word(b, mo_test::translation_pair(n, 0), 0x7FFFFFFF); }},
      {"last text without its zero byte", [](std::string& b) { b.pop_back(); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // A new reader for each case, so an error text left by the case before cannot satisfy the
    // check.
    moFileReader reader;
    std::string bytes = build_mo(entries);
    damage.apply(bytes);
    write_file_text(path_, bytes);
    EXPECT_EQ(reader.load(path_), MO_FILE_INVALID);
    EXPECT_EQ(reader.errorText(), kStreamBad);
  }
}

TEST_F(MoFileReaderTest, EntriesBeforeADamagedOneStay) {
  const std::vector<Entry> entries{{"Hello", "Hallo"}, {"Save", "Speichern"}, {"Open", "Offen"}};
  std::string bytes = build_mo(entries);
  // Damages the translation offset of the second entry. Loading stops there, so the sound third
  // entry is not stored either and the count is 1.
  put_word(bytes, mo_test::translation_pair(entries.size(), 1) + 4, 0xFFFFFF00);
  EXPECT_EQ(load_bytes(bytes), MO_FILE_INVALID);
  EXPECT_EQ(reader_.count(), 1u);
  EXPECT_EQ(text_of(reader_.lookup("Hello", 5)), "Hallo");
}

TEST_F(MoFileReaderTest, TablesPointingManyEntriesAtOneLargeTextAreRefused) {
  // 200 keys all translated by the same 64 KiB text would store 12.8 MB
  // from a file of 64 KiB.
  std::vector<Entry> entries;
  for (int i = 0; i < 200; ++i) entries.push_back({numbered("k", i), i == 0 ? std::string(65536, 'x') : "y"});
  std::string bytes = build_mo(entries);
  const std::size_t first = mo_test::translation_pair(entries.size(), 0);
  // Copies the length and offset of the first translation into the other 199 pairs. Each pair on
  // its own lies within the file, so checking them one by one would not find the problem; only the
  // total does.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    put_word(bytes, mo_test::translation_pair(entries.size(), i), mo_test::word(bytes, first));
    put_word(bytes, mo_test::translation_pair(entries.size(), i) + 4, mo_test::word(bytes, first + 4));
  }
  EXPECT_EQ(load_bytes(bytes), MO_FILE_INVALID);
  EXPECT_EQ(reader_.errorText(), kStreamBad);
}

TEST_F(MoFileReaderTest, AFolderIsAReadFailure) {
  // A folder gives the read error and not MO_CANNOT_OPEN, which is the result for a path that does
  // not exist.
  EXPECT_EQ(reader_.load(dir_.path()), MO_FILE_INVALID);
  EXPECT_EQ(reader_.errorText(), kStreamBad);
}

}  // namespace
