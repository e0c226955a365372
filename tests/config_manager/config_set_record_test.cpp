// The manifest and journal records: what is written reads back, and every
// cut, changed or out-of-bounds record is refused whole.
#include "config_manager/config_set_record.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using ThreadComm::SetFileEntry;
using ThreadComm::SetRecordKind;

// The digests cover both ends of their ranges: size and CRC of zero, and the largest 64-bit size
// with the largest 32-bit CRC. The last target shows that a file's final name need not resemble
// its temporary one.
const std::vector<SetFileEntry> kJournalEntries = {
    {"temporary-config.txt", "config.txt", {2210, 0x1c291ca3}},
    {"temporary-planter_config.dat", "planter_config.dat", {0, 0}},
    {"temporary-cff_config.dat", "2017-03-16.cff_config", {18446744073709551615ull, 0xffffffff}},
};

// Works on its own copy, since the list is passed by value. A manifest line has no field for a
// temporary name, so entries read back from one can only match with that name empty.
std::vector<SetFileEntry> without_temporaries(std::vector<SetFileEntry> entries) {
  for (SetFileEntry& entry : entries) entry.temporary.clear();
  return entries;
}

void expect_same(const std::vector<SetFileEntry>& read, const std::vector<SetFileEntry>& written) {
  // Ends this helper when the sizes differ, which keeps the indexing below within both lists.
  ASSERT_EQ(read.size(), written.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].temporary, written[i].temporary);
    EXPECT_EQ(read[i].name, written[i].name);
    EXPECT_EQ(read[i].digest, written[i].digest);
  }
}

// body followed by the end line that makes its CRC right.
std::string sealed(const std::string& body) {
  // The line needs 14 bytes: four for the word and its blank, eight hex digits, the line feed and
  // the terminating zero. The CRC is taken over the body alone, header included, and is written in
  // lower case with leading zeros.
  char end[32];
  std::snprintf(end, sizeof end, "end %08" PRIx32 "\n", ThreadComm::digest_of(body).crc);
  return body + end;
}

// Both kinds must survive writing and reading, the manifest without the temporary names.
TEST(ConfigSetRecordTest, WhatIsWrittenReadsBack) {
  for (const SetRecordKind kind : {SetRecordKind::kManifest, SetRecordKind::kJournal}) {
    const std::vector<SetFileEntry> entries =
        kind == SetRecordKind::kJournal ? kJournalEntries : without_temporaries(kJournalEntries);
    const std::string record = ThreadComm::format_set_record(kind, entries);
    std::vector<SetFileEntry> read;
    ASSERT_TRUE(ThreadComm::parse_set_record(kind, record, &read)) << record;
    expect_same(read, entries);
  }
  // Compares with the literal text, because a round trip alone would also pass if writer and
  // reader changed together. It fixes the header, the order of name, size and CRC, and the
  // padding: 0xab becomes 000000ab.
  EXPECT_EQ(ThreadComm::format_set_record(SetRecordKind::kManifest, {{"", "config.txt", {5, 0xab}}}),
            sealed("orvane-config-manifest 1\nconfig.txt 5 000000ab\n"));
}

// Every shorter prefix and every one-byte change of a whole record.
TEST(ConfigSetRecordTest, ACutOrChangedRecordIsRefused) {
  const std::string record = ThreadComm::format_set_record(SetRecordKind::kJournal, kJournalEntries);
  // Starts out filled, so the first refusal must empty the list and not merely leave it untouched.
  std::vector<SetFileEntry> read = kJournalEntries;
  // Runs from the empty record up to one that lacks only its last byte, the line feed of the end
  // line.
  for (std::size_t size = 0; size < record.size(); ++size) {
    EXPECT_FALSE(ThreadComm::parse_set_record(SetRecordKind::kJournal, record.substr(0, size), &read)) << size;
    EXPECT_TRUE(read.empty());
  }
  for (std::size_t at = 0; at < record.size(); ++at) {
    std::string changed = record;
    // Flipping one bit always yields a different byte, and often a plausible one: the digit 0
    // becomes 4 and the letter a becomes e. Header, entries and end line are all covered.
    changed[at] = static_cast<char>(changed[at] ^ 0x04);
    EXPECT_FALSE(ThreadComm::parse_set_record(SetRecordKind::kJournal, changed, &read)) << at;
  }
  EXPECT_FALSE(ThreadComm::parse_set_record(SetRecordKind::kManifest, record, &read));  // the other kind
}

// Records whose end line is right but whose content is out of bounds.
TEST(ConfigSetRecordTest, RecordsOutOfBoundsAreRefused) {
  const std::string manifest = "orvane-config-manifest 1\n";
  const std::string journal = "orvane-config-journal 1\n";
  std::string nine_entries = manifest;
  // Names f0 to f8, all different and otherwise valid, so only their number, one above the limit
  // of eight, can cause the refusal.
  for (int i = 0; i < 9; ++i) nine_entries += "f" + std::to_string(i) + " 1 00000000\n";
  // One character longer than the longest name allowed, which the last check of this test uses.
  std::string long_name = manifest + std::string(129, 'a') + " 1 00000000\n";
  struct Case {
    const char* name;
    SetRecordKind kind;
    std::string record;
  };
  // Each record breaks the rule its name tells. Some sit right beside a valid value:
  // 18446744073709551616 is one more than the largest size in the journal entries above. For the
  // bytes behind the end line, the extra character is added after sealing, so the CRC still fits
  // what comes before it.
  const Case cases[] = {
      {"no entry", SetRecordKind::kManifest, sealed(manifest)},
      {"nine entries", SetRecordKind::kManifest, sealed(nine_entries)},
      {"a name of 129 characters", SetRecordKind::kManifest, sealed(long_name)},
      {"a path", SetRecordKind::kManifest, sealed(manifest + "../config.txt 1 00000000\n")},
      {"a folder in the name", SetRecordKind::kManifest, sealed(manifest + "a/b 1 00000000\n")},
      {"dot dot", SetRecordKind::kManifest, sealed(manifest + ".. 1 00000000\n")},
      {"a blank in the name", SetRecordKind::kManifest, sealed(manifest + "a b 1 00000000\n")},
      {"an empty line", SetRecordKind::kManifest, sealed(manifest + "\n")},
      {"a name twice", SetRecordKind::kManifest, sealed(manifest + "a 1 00000000\na 2 00000000\n")},
      {"a set file named as a temporary", SetRecordKind::kManifest, sealed(manifest + "temporary-a 1 00000000\n")},
      {"a size past 64 bits", SetRecordKind::kManifest, sealed(manifest + "a 18446744073709551616 00000000\n")},
      {"a negative size", SetRecordKind::kManifest, sealed(manifest + "a -1 00000000\n")},
      {"a signed size", SetRecordKind::kManifest, sealed(manifest + "a +1 00000000\n")},
      {"no size", SetRecordKind::kManifest, sealed(manifest + "a  00000000\n")},
      {"a size with a leading zero", SetRecordKind::kManifest, sealed(manifest + "a 01 00000000\n")},
      {"an upper-case CRC", SetRecordKind::kManifest, sealed(manifest + "a 1 0000000A\n")},
      {"a CRC of seven digits", SetRecordKind::kManifest, sealed(manifest + "a 1 0000000\n")},
      {"a CRC of nine digits", SetRecordKind::kManifest, sealed(manifest + "a 1 000000000\n")},
      {"a CRC that is not hex", SetRecordKind::kManifest, sealed(manifest + "a 1 0000000g\n")},
      {"a field too many", SetRecordKind::kManifest, sealed(manifest + "a 1 00000000 x\n")},
      {"a line end with a carriage return", SetRecordKind::kManifest, sealed(manifest + "a 1 00000000\r\n")},
      {"bytes behind the end line", SetRecordKind::kManifest, sealed(manifest + "a 1 00000000\n") + "x"},
      {"another version", SetRecordKind::kManifest, sealed("orvane-config-manifest 2\na 1 00000000\n")},
      {"a journal temporary without the prefix", SetRecordKind::kJournal, sealed(journal + "a b 1 00000000\n")},
      {"a journal target with the prefix", SetRecordKind::kJournal,
       sealed(journal + "temporary-a temporary-b 1 00000000\n")},
      {"a journal temporary twice", SetRecordKind::kJournal,
       sealed(journal + "temporary-a a 1 00000000\ntemporary-a b 1 00000000\n")},
      {"a journal line without its temporary", SetRecordKind::kJournal, sealed(journal + "a 1 00000000\n")},
      {"over 4096 bytes", SetRecordKind::kManifest,
       sealed(manifest + "a 1 00000000\n" + std::string(4096, '#') + "\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh list for each case. In records such as the one with a name twice, the first line is
    // valid on its own, and its entry must not be left behind when the second is refused.
    std::vector<SetFileEntry> read;
    EXPECT_FALSE(ThreadComm::parse_set_record(c.kind, c.record, &read)) << c.record;
    EXPECT_TRUE(read.empty());
  }
  // The bounds themselves are accepted.
  std::string eight_entries = manifest;
  // Eight names of 128 characters, from all a to all h so that none repeats. With the header and
  // the end line the record comes to 1158 bytes, well below the size limit, so this accepts the
  // bounds on count and name length only.
  for (int i = 0; i < 8; ++i) eight_entries += std::string(128, static_cast<char>('a' + i)) + " 1 00000000\n";
  std::vector<SetFileEntry> read;
  EXPECT_TRUE(ThreadComm::parse_set_record(SetRecordKind::kManifest, sealed(eight_entries), &read));
  EXPECT_EQ(read.size(), 8u);
}

}  // namespace
