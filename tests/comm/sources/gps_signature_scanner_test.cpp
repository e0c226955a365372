// The GPS signature scanner over streams cut into reads.
#include "comm/sources/gps_signature_scanner.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Feeds the reads in turn as the baud-detecting source does; returns the
// bytes handed on at the first signature and the read it came in (-1: none).
std::pair<std::string, int> scan_reads(const std::vector<std::string>& reads) {
  Comm::GpsSignatureScanner scanner;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    std::array<uint8_t, 64> buffer{};
    // The kept bytes must be restored first, because the new read goes right behind them. For
    // "abc", "$G", "PRMC" the third buffer becomes "$GPRMC", and the scan returns 6.
    const std::size_t kept = scanner.restore(buffer);
    std::copy(reads[i].begin(), reads[i].end(), buffer.begin() + static_cast<std::ptrdiff_t>(kept));
    const std::size_t found = scanner.scan(buffer, kept + reads[i].size());
    // The scan has moved the signature to the front of the buffer, and its result counts the bytes
    // from there to the end of the read.
    if (found > 0) return {std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(found)), int(i)};
  }
  return {"", -1};
}

TEST(GpsSignatureScannerTest, FindsTheFirstSignatureWhereverTheReadsAreCut) {
  struct Case {
    std::vector<std::string> reads;
    std::string handed_on;
    int read;
  };
  // A failed match must not swallow a '$' that begins the next one, as in "$$GP". An empty read
  // leaves the kept bytes alone, and lower-case letters do not match.
  const Case cases[] = {
      {{"$GPGGA,1"}, "$GPGGA,1", 0},
      {{"$GNRMC"}, "$GNRMC", 0},
      {{std::string("\xff\x00noise$GPGSV", 13)}, "$GPGSV", 0},
      {{"abc", "$G", "PRMC"}, "$GPRMC", 2},
      {{"xx$", "GN,1"}, "$GN,1", 1},
      {{"$", "G", "N*"}, "$GN*", 2},
      {{"$GX$GP1"}, "$GP1", 0},
      {{"$$GP"}, "$GP", 0},
      {{"$GN$GP"}, "$GN$GP", 0},
      {{"$G", "", "P"}, "$GP", 2},
      {{"$GL", "GSA", "$GB"}, "", -1},
      {{"$gp", "$Gp", "GP$", "G"}, "", -1},
      {{"$G"}, "", -1},
      {{}, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.reads));
    EXPECT_EQ(scan_reads(c.reads), std::make_pair(c.handed_on, c.read));
  }
}

TEST(GpsSignatureScannerTest, ClearForgetsTheKeptBytes) {
  Comm::GpsSignatureScanner scanner;
  std::array<uint8_t, 8> buffer{'x', '$', 'G'};
  // Only the first three bytes count as read. The scan keeps "$G", since a following letter could
  // still complete it.
  EXPECT_EQ(scanner.scan(buffer, 3), 0u);
  EXPECT_EQ(scanner.restore(buffer), 2u);
  scanner.clear();
  EXPECT_EQ(scanner.restore(buffer), 0u);
}

}  // namespace
