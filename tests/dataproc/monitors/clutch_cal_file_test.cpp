// The swath clutch calibration file: its text, and reading it back from
// sound and damaged files.
#include "dataproc/monitors/calibrations/clutch_cal_file.h"

#include <gtest/gtest.h>

namespace {

// A row with samples of one kind gets the columns of both, so row 2 has empty start cells although
// only its stops are filled. Lines run to the longest queue: the second holds planter start 420,
// then eight empty cells for four used-up or empty queues, then row 2's stop at 360. Speeds have
// three decimals.
TEST(ClutchCalFileTest, TwoRowsWriteTheirColumnsAndLeaveMissingSamplesEmpty) {
  ClutchHistories histories;
  histories.planter_starts = {{410, 1.25f}, {420, 1.5f}};
  histories.planter_stops = {{300, 1.0f}};
  histories.row_starts[0] = {{400, 0.5f}};
  histories.row_stops[1] = {{350, 2.0f}, {360, 2.125f}};
  EXPECT_EQ(clutch_cal_csv_text(histories),
            "Planter Start,Planter Start RPS,Planter Stop,Planter Stop RPS,Row 1 Start,Row 1 Start RPS,Row 2 Start,"
            "Row 2 Start RPS,Row 1 Stop,Row 1 Stop RPS,Row 2 Stop,Row 2 Stop RPS\n"
            "410,1.250,300,1.000,400,0.500,,,,,350,2.000\n"
            "420,1.500,,,,,,,,,360,2.125\n");
}

// The planter columns are there even without samples; row columns appear only when rows have some.
TEST(ClutchCalFileTest, EmptyHistoriesWriteTheHeaderAlone) {
  EXPECT_EQ(clutch_cal_csv_text({}), "Planter Start,Planter Start RPS,Planter Stop,Planter Stop RPS\n");
}

// The speeds are multiples of 0.125, which survive three decimals exactly, so the queues can be
// compared for equality. Delays start at 0, which must load as a sample, unlike an empty cell.
TEST(ClutchCalFileTest, AFileOfFiftyFourRowsLoadsBackWhole) {
  ClutchHistories written;
  for (int i = 0; i < kPlanterHistorySamples; ++i) {
    written.planter_starts.push_back({400 + i, 1.5f});
    written.planter_stops.push_back({i, 0.25f});
  }
  for (int r = 0; r < kClutchCalRows; ++r) {
    for (int i = 0; i < kRowHistorySamples; ++i) {
      written.row_starts[r].push_back({r * 100 + i, 0.125f * static_cast<float>(i % 8)});
      written.row_stops[r].push_back({r * 10 + i, 2.0f});
    }
  }
  ClutchHistories loaded;
  std::string error;
  ASSERT_TRUE(parse_clutch_cal_csv(clutch_cal_csv_text(written), loaded, &error)) << error;
  EXPECT_EQ(loaded.planter_starts, written.planter_starts);
  EXPECT_EQ(loaded.planter_stops, written.planter_stops);
  EXPECT_EQ(loaded.row_starts, written.row_starts);
  EXPECT_EQ(loaded.row_stops, written.row_stops);
}

// Damage never fails the parse; it only costs the samples it touches. The three-field line is
// skipped and the line after it still loads. A delay without a speed column is kept with speed 0,
// as for Row 2 Stop, while a speed without a delay is dropped. Row 2 is index 1, which is why that
// queue is compared.
TEST(ClutchCalFileTest, DamagedCellsAndLinesAreLeftOut) {
  struct Case {
    const char* name;
    const char* text;
    ClutchSampleQueue starts;
    ClutchSampleQueue row_stops;
  };
  const Case cases[] = {
      {"sound",
       "Planter Start,Planter Start RPS,Row 2 Stop,Row 2 Stop RPS\n10,1.5,20,2.5\n",
       {{10, 1.5f}},
       {{20, 2.5f}}},
      {"empty and negative cells", "Planter Start,Planter Start RPS,Row 2 Stop,Row 2 Stop RPS\n,,-20,2.5\n", {}, {}},
      {"a speed without its delay", "Planter Start,Planter Start RPS\n,1.5\n", {}, {}},
      {"a line with another field count", "Planter Start,Planter Start RPS\n10,1.5,7\n11,1\n", {{11, 1.0f}}, {}},
      {"Windows line ends", "Planter Start,Planter Start RPS\r\n10,1.5\r\n", {{10, 1.5f}}, {}},
      {"no data line", "Planter Start,Planter Start RPS", {}, {}},
      {"a delay beyond int32", "Planter Start,Planter Start RPS\n99999999999,1\n", {}, {}},
      {"rows beyond the planter and unknown columns",
       "Row 55 Start,Row 0 Stop,Row x Stop,Other,Row 2 Stop\n1,2,3,4,5\n",
       {},
       {{5, 0.0f}}},
  };
  for (const Case& c : cases) {
    ClutchHistories loaded;
    std::string error;
    EXPECT_TRUE(parse_clutch_cal_csv(c.text, loaded, &error)) << c.name;
    EXPECT_EQ(loaded.planter_starts, c.starts) << c.name;
    EXPECT_EQ(loaded.row_stops[1], c.row_stops) << c.name;
  }
}

// An empty text has no header to read, while a leading line end gives an empty header that cannot
// be parsed; the two have separate messages. The sample put in beforehand shows that a failed
// parse does not clear what was there.
TEST(ClutchCalFileTest, AMissingHeaderLeavesTheHistoriesAsTheyWere) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {Case{"", "Error reading swath clutch calibration header row"},
                        Case{"\n10,1\n", "Error parsing swath clutch calibration header row"}}) {
    ClutchHistories loaded;
    loaded.planter_starts = {{5, 1.0f}};
    std::string error;
    EXPECT_FALSE(parse_clutch_cal_csv(c.text, loaded, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(loaded.planter_starts, (ClutchSampleQueue{{5, 1.0f}}));
  }
  ClutchHistories loaded;
  // This function returns the error text itself, and the text includes the path.
  EXPECT_EQ(load_clutch_cal_file("./no/such/clutch.csv", loaded),
            "Error opening swath clutch calibration file ./no/such/clutch.csv for reading");
}

// New samples go on the back and trimming takes from the front. With three planter samples too
// many, delays 0, 1 and 2 go and 3 becomes the first. Index 53 is the last of the 54 rows, so the
// trim must reach the end.
TEST(ClutchCalFileTest, TrimmingKeepsTheNewestSamples) {
  ClutchHistories histories;
  for (int i = 0; i < kPlanterHistorySamples + 3; ++i) histories.planter_stops.push_back({i, 0.0f});
  for (int i = 0; i < kRowHistorySamples + 1; ++i) histories.row_starts[53].push_back({i, 0.0f});
  histories.trim();
  EXPECT_EQ(histories.planter_stops.size(), static_cast<std::size_t>(kPlanterHistorySamples));
  EXPECT_EQ(histories.planter_stops.front().delay_ms, 3);
  EXPECT_EQ(histories.row_starts[53].size(), static_cast<std::size_t>(kRowHistorySamples));
  EXPECT_EQ(histories.row_starts[53].front().delay_ms, 1);
}

}  // namespace
