// The line-oriented Intel HEX reader: placement at absolute addresses,
// bounds, every format error it fails on, and its trace lines.
#include "comm/firmware/intel_hex_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/firmware/hex_text.h"
#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

class IntelHexReaderTest : public CleanOptionsTest {
 protected:
  // Writes text as a HEX file and reads it into a buffer of size bytes.
  int read(const std::string& text, std::size_t size) {
    write_file_text(path_, text);
    buffer_.assign(size, 0);
    return Comm::read_intel_hex_file(path_, buffer_);
  }

  TempDir dir_;
  std::string path_ = dir_.file("image.hex");
  std::vector<uint8_t> buffer_;
};

TEST_F(IntelHexReaderTest, EndRecordAloneGivesAnErasedBuffer) {
  EXPECT_EQ(read(hex_end_line(), 64), 0);
  EXPECT_EQ(buffer_, std::vector<uint8_t>(64, 0xFF));
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(IntelHexReaderTest, PlacesDataAtTheExtendedLinearAddress) {
  EXPECT_EQ(read(hex_upper_line(1) + hex_line(0, 0x0004, {0x11, 0x22}) + "comment line\n" + hex_end_line(), 0x10008),
            0);
  EXPECT_EQ(buffer_[0x10004], 0x11);
  EXPECT_EQ(buffer_[0x10005], 0x22);
  EXPECT_EQ(buffer_[0x0004], 0xFF);
  EXPECT_EQ(buffer_[0x10006], 0xFF);
}

TEST_F(IntelHexReaderTest, RecordsMustEndInsideTheBufferAndThoseSkippedAreCountedAndLogged) {
  struct Case {
    int address;
    bool copied;
  };
  for (const Case& c : {Case{12, true}, Case{13, false}, Case{0xFFFF, false}}) {
    SCOPED_TRACE(c.address);
    Comm::IntelHexStrays strays;
    write_file_text(path_, hex_line(0, c.address, {1, 2, 3, 4}) + hex_end_line());
    buffer_.assign(16, 0);
    EXPECT_EQ(Comm::read_intel_hex_file(path_, buffer_, &strays), 0);
    EXPECT_EQ(buffer_[12], c.copied ? 1 : 0xFF);
    EXPECT_EQ(strays.outside_buffer, c.copied ? 0 : 1);
    EXPECT_EQ(strays.after_end, 0);
    const std::vector<std::string> skipped = {"hexfile: " + path_ +
                                              ": skipped 1 data records outside the 16-byte image\n"};
    EXPECT_EQ(take_log_lines(), c.copied ? std::vector<std::string>{} : skipped);
  }
}

TEST_F(IntelHexReaderTest, AddressesNearFourGigabytesDoNotWrapIntoTheBuffer) {
  std::vector<uint8_t> data(16, 0xAB);
  EXPECT_EQ(read(hex_upper_line(0xFFFF) + hex_line(0, 0xFFFF, data) + hex_end_line(), 64), 0);
  EXPECT_EQ(buffer_, std::vector<uint8_t>(64, 0xFF));
}

TEST_F(IntelHexReaderTest, DataRecordsAfterTheEndRecordStillApplyAndAreCountedAndLogged) {
  struct Case {
    std::string name;
    std::string text;
    Comm::IntelHexStrays strays;
    std::vector<std::string> lines;
  };
  const std::string path = path_;
  const Case cases[] = {
      {"data after the end", hex_end_line() + hex_line(0, 2, {7}) + hex_line(0, 3, {8}),
       {0, 2},
       {"hexfile: " + path + ": 2 data records after the end of file record\n"}},
      {"outside and after the end", hex_end_line() + hex_line(0, 2, {7}) + hex_line(0, 8, {9}),
       {1, 2},
       {"hexfile: " + path + ": skipped 1 data records outside the 8-byte image\n",
        "hexfile: " + path + ": 2 data records after the end of file record\n"}},
      {"a second end record", hex_line(0, 2, {7}) + hex_end_line() + hex_end_line(), {0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::IntelHexStrays strays;
    write_file_text(path_, c.text);
    buffer_.assign(8, 0);
    EXPECT_EQ(Comm::read_intel_hex_file(path_, buffer_, &strays), 0);
    EXPECT_EQ(buffer_[2], 7);
    EXPECT_EQ(strays.outside_buffer, c.strays.outside_buffer);
    EXPECT_EQ(strays.after_end, c.strays.after_end);
    EXPECT_EQ(strays.any(), c.strays.any());
    EXPECT_EQ(take_log_lines(), c.lines);
  }
}

TEST_F(IntelHexReaderTest, FormatErrorsFailTheRead) {
  std::vector<uint8_t> thirty_two(32);
  for (std::size_t i = 0; i < thirty_two.size(); ++i) thirty_two[i] = static_cast<uint8_t>(i + 1);
  // Claims four data bytes, holds two; the checksum byte makes the held bytes sum to 0.
  const std::string short_record = ":04000000AABB97\n";
  struct Case {
    std::string name;
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string path = path_;
  const Case cases[] = {
      {"missing end record", hex_line(0, 0, {5}), {"hexfile: Error " + path + ", did not find end of file\n"}},
      {"checksum", hex_line(0, 0, {5, 6}, 1) + hex_end_line(),
       {"hexfile: Checksum error reading " + path + ", sum of all data = 0x1\n"}},
      {"32 data bytes", hex_line(0, 0, thirty_two) + hex_end_line(),
       {"hexfile: Checksum error reading " + path + ", sum of all data = 0x" + [&] {
          unsigned sum = 32;
          for (int i = 1; i <= 21; ++i) sum += static_cast<unsigned>(i);
          char text[8];
          std::snprintf(text, sizeof text, "%x", sum & 0xFF);
          return std::string(text);
        }() + "\n"}},
      {"shorter than its count", short_record + hex_end_line(),
       {"hexfile: Error " + path + ", record shorter than its 4 data bytes\n"}},
      {"short extended address", hex_line(4, 0, {1}) + hex_end_line(),
       {"hexfile: data too short for HEX_RECORD_EXT_LINEAR_ADDR record\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read(c.text, 64), -1);
    EXPECT_EQ(take_log_lines(), c.lines);
  }
}

TEST_F(IntelHexReaderTest, UnknownRecordTypesAreLoggedAndSkipped) {
  EXPECT_EQ(read(hex_line(3, 0, {0, 0, 0, 0}) + hex_line(0, 0, {9}) + hex_end_line(), 8), 0);
  EXPECT_EQ(buffer_[0], 9);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"hexfile: unknown record type encountered 3\n"});
}

TEST_F(IntelHexReaderTest, MissingFile) {
  buffer_.assign(8, 0);
  const std::string missing = dir_.file("absent.hex");
  EXPECT_EQ(Comm::read_intel_hex_file(missing, buffer_), -1);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Error: opening tk firmware: " + missing + "\n"});
}

TEST_F(IntelHexReaderTest, TraceLinesWithAndWithoutDump) {
  const std::string text = hex_upper_line(2) + hex_line(0, 0x10, {0xDE, 0xAD}) + hex_end_line();
  opt::d_hexfile_data = 1;
  EXPECT_EQ(read(text, 0x20012), 0);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "hexfile: line: 2 data bytes, type = 4, address = 0x0\n",
                                  "hexfile: ext_linear_address = 0x20000\n",
                                  "hexfile: line: 2 data bytes, type = 0, address = 0x10\n",
                                  "hexfile: line: 0 data bytes, type = 1, address = 0x0\n",
                              }));
  opt::d_dump = 1;
  EXPECT_EQ(read(hex_line(0, 0x10, {0xDE, 0xAD}) + hex_end_line(), 0x12), 0);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "hexfile: line: 2 data bytes, type = 0, address = 0x10 { de ad  }\n",
                                  "hexfile: line: 0 data bytes, type = 1, address = 0x0 {  }\n",
                              }));
}

}  // namespace
