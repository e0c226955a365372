// Prescription metadata files: one encoded message, read back whole or not
// at all, a file too large refused before it is read.
#include "companion/prescription_metadata_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace {

using veltrin::accessorysync2::protobuf::ASFendrix;
using veltrin::companion::kMaxPrescriptionMetadataSize;
using veltrin::companion::read_prescription_metadata;
using veltrin::companion::write_prescription_metadata;

// Writes a sample ASFendrix message to disk and reads it back, then feeds the reader damaged,
// oversized and misplaced files. Messages are compared through their serialized bytes, so a lost
// or altered field shows up. The reader answers with an empty optional on failure and the writer
// with false, and neither is expected to throw.
ASFendrix sample() {
  ASFendrix metadata;
  metadata.set_file_path("download/rx.zip");
  metadata.set_rx_id("R-1");
  metadata.set_rx_name("Corn 2017");
  metadata.set_benchmark_target_locations("MULTIPOINT((-93.5 41.2)(-93.6 41.3))");
  metadata.set_seed_company_id(12);
  return metadata;
}

TEST(PrescriptionMetadataFileTest, AWrittenFileHoldsExactlyTheEncodedMessage) {
  TempDir folder;
  const std::string path = folder.file("Corn 2017.mpb");
  // The old content guards against overwriting in place: leftover bytes past the end of a shorter
  // message would make the file differ from the encoding.
  write_file_text(path, "an older, longer file of the same name");
  ASSERT_TRUE(write_prescription_metadata(path, sample()));
  EXPECT_EQ(read_file_text(path), sample().SerializeAsString());
  const std::optional<ASFendrix> read = read_prescription_metadata(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->SerializeAsString(), sample().SerializeAsString());
  // The folder holds one entry afterwards, so writing leaves no temporary or backup file beside
  // the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);
}

TEST(PrescriptionMetadataFileTest, OnlyAWholeMessageReadsBack) {
  TempDir folder;
  const std::string whole = sample().SerializeAsString();
  struct Case {
    const char* name;
    std::string bytes;
    bool reads;
  };
  // An empty file is a valid message with nothing set. The bytes 2A 7F announce field 5 with 127
  // bytes of content and then stop. F8 05 01 is field 95 holding the varint 1. The last case is
  // one byte over the limit.
  const Case cases[] = {
      {"empty", "", true},
      {"cut inside a field", whole.substr(0, 10), false},
      {"a length past the end", std::string("\x2A\x7F", 2), false},
      {"unknown field kept", whole + std::string("\xF8\x05\x01", 3), true},
      {"too large", std::string(kMaxPrescriptionMetadataSize + 1, '\0'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.file("x.mpb");
    write_file_text(path, c.bytes);
    const std::optional<ASFendrix> read = read_prescription_metadata(path);
    EXPECT_EQ(read.has_value(), c.reads);
    if (read) {
      // An unknown field has to survive the round trip, so the bytes match the file in full.
      EXPECT_EQ(read->SerializeAsString(), c.bytes);
    }
  }
  // Refused by its size: nothing of it is read or held.
  const std::string huge = folder.file("huge.mpb");
  write_file_text(huge, whole);
  // The file begins with a valid message and is stretched to 2 TiB, so the reader cannot accept it
  // on its opening bytes.
  ASSERT_EQ(truncate(huge.c_str(), int64_t{2} << 40), 0);  // sparse: no disk used
  EXPECT_FALSE(read_prescription_metadata(huge).has_value());
  EXPECT_FALSE(read_prescription_metadata(folder.path()).has_value());
  EXPECT_FALSE(read_prescription_metadata(folder.file("missing.mpb")).has_value());
  // The missing parent folders are not created; the write just reports failure.
  EXPECT_FALSE(write_prescription_metadata(folder.file("no/such/folder.mpb"), sample()));
}

}  // namespace
