// Cutting received bytes into lines and checking sentence starts and checksums.
#include "comm/gps/nmea_framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Comm;

// Checks the steps between raw bytes and a usable sentence: cutting at line feeds, finding where a
// sentence starts, and judging its form and checksum. Text reaches the framer through bytes_of,
// which views the string without copying, so a temporary lasts just long enough for the append it
// is passed to. The framer keeps unfinished text between appends, which is why tests append, take
// lines and append again on one object.
std::span<const uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Takes lines until none is complete and copies each view into a string, so the results do not
// depend on how long the framer keeps its text.
std::vector<std::string> lines_of(NmeaLineFramer& framer) {
  std::vector<std::string> lines;
  std::string_view line;
  while (framer.next_line(line)) lines.emplace_back(line);
  return lines;
}

TEST(NmeaLineFramerTest, SentenceSplitOverReadsComesOnceWhenItsLineFeedArrives) {
  NmeaLineFramer framer;
  framer.append(bytes_of("$GPGGA,1235"));
  EXPECT_TRUE(lines_of(framer).empty());
  framer.append(bytes_of("19*47\r\n$GPV"));
  // The line feed is removed but the carriage return stays, and check_sentence accepts it.
  EXPECT_EQ(lines_of(framer), std::vector<std::string>{"$GPGGA,123519*47\r"});
  // The 4 characters of "$GPV" wait for the rest of their line.
  EXPECT_EQ(framer.pending(), 4u);
}

TEST(NmeaLineFramerTest, LongLinesAreCutAt127AndNulBytesBecomeFF) {
  NmeaLineFramer framer;
  const std::string head(127, 'a');
  framer.append(bytes_of(head + "Xbc\n"));
  // Built from bytes because a string literal turned into a std::string would end at the zero.
  const std::vector<uint8_t> with_nul = {'$', 0, 'x', '\n'};
  framer.append(with_nul);
  // The character after the first 127 goes with the cut.
  EXPECT_EQ(lines_of(framer), (std::vector<std::string>{head, "bc", "$\xFFx"}));
}

TEST(NmeaLineFramerTest, MoreThan256CharactersWithoutLineFeedAreDropped) {
  NmeaLineFramer framer;
  std::string garbage;
  // Exactly 256 characters are still allowed. The 257th makes the overflow.
  framer.append(bytes_of(std::string(256, 'g')));
  EXPECT_FALSE(framer.take_overflow(garbage));
  framer.append(bytes_of("h"));
  ASSERT_TRUE(framer.take_overflow(garbage));
  // The dropped text includes the character that went over the limit, and the framer starts again
  // empty.
  EXPECT_EQ(garbage, std::string(256, 'g') + "h");
  EXPECT_EQ(framer.pending(), 0u);
}

TEST(NmeaSentenceStartTest, TokensInTheirOrder) {
  struct Case {
    const char* line;
    std::size_t start;
  };
  // The kinds of start are tried in a fixed order, so an earlier token can win although another
  // stands further left. $JSHOW counts only with BAUD after it.
  const Case cases[] = {
      {"$GPGGA,1*00", 0},
      {"noise$GNRMC,1*00", 5},
      {"$GNGGA,x $GPGGA,y", 9},  // "$GP" is looked for first
      {"$PASHR,1*00", 0},
      {"x$PMTK010,001*2E", 1},
      {"$POLYN,1*00 $GNGGA,2", 12},  // "$GN" is looked for before "$P"
      {"xx$VTCTL,newfield,a*00", 2},
      {"$JSHOW,BAUD,19200*00", 0},
      {"$JSHOW,OTHER*00", std::string_view::npos},
      {"GPGGA,1*00", std::string_view::npos},
      {"", std::string_view::npos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(find_sentence_start(c.line), c.start);
  }
}

TEST(NmeaChecksumTest, FormAndChecksum) {
  struct Case {
    const char* sentence;
    NmeaForm form;
    bool checksum_ok;
  };
  // Well formed means a body, a star and exactly two characters, with a trailing carriage return
  // ignored. The digits themselves belong to the checksum, so *G7 is well formed but wrong. In
  // "$P*50" the XOR covers the single letter P, which is 0x50, while "$*00" has no body and is
  // malformed.
  const Case cases[] = {
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", NmeaForm::kWellFormed, true},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r", NmeaForm::kWellFormed, true},
      {"$GPVTG,054.7,T,034.4,M,,N,010.0,K*64", NmeaForm::kWellFormed, true},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48", NmeaForm::kWellFormed, false},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*G7", NmeaForm::kWellFormed, false},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*470", NmeaForm::kMalformed, false},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4", NmeaForm::kMalformed, false},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", NmeaForm::kMalformed, false},
      {"$*00", NmeaForm::kMalformed, false},
      {"$P*50", NmeaForm::kWellFormed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    // Starts as true, so a false result must have been written by the call, malformed sentences
    // included.
    bool checksum_ok = true;
    EXPECT_EQ(check_sentence(c.sentence, checksum_ok), c.form);
    EXPECT_EQ(checksum_ok, c.checksum_ok);
  }
  // Lower-case hexadecimal passes.
  const std::string lower = "$GPRMC,1,A,9*2e";
  // Starts as false for the opposite reason: here the call has to set it to true.
  bool checksum_ok = false;
  EXPECT_EQ(check_sentence(lower, checksum_ok), NmeaForm::kWellFormed);
  EXPECT_TRUE(checksum_ok);
}

}  // namespace
