// The planting data event of an accounted step: the population set points
// and the step's area mapped into the message, the worst row, the spacing,
// and the liquid figures and sidedress acres of the finish.
#include "dataproc/location/planting_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataproc/events/data_proc_events.h"
#include "dataproc/location/area_result.h"
#include "options/options.h"
#include "packets/hex_shaft_error.h"
#include "packets/population_status.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"

using veltrin::protobuf::PlantingData;

namespace {

// Builds planting data events from population set points, hex shaft errors and a step's area, then
// reads the protobuf message back. Every case starts from six rows exactly on target and changes
// just the values it is about, so a field that turns up or stays absent can be traced to that
// change. Most tests go through one helper that also checks the two event times; the last one
// calls the maker itself, because the finish must be applied to the same event afterwards.
constexpr int64_t kPlantingEventNowUs = 5000000;
constexpr int64_t kPlantingEventKey = 1700000000000000;
constexpr uint8_t kPlantingEventMuted = kRowMuted;
constexpr uint8_t kPlantingEventClutchPlanting = kRowPlanting;
constexpr uint8_t kPlantingEventClutchFailure = kRowClutchFailure;

// Six rows on target at 32,000, planting.
population_status_t planting_event_set_points() {
  // Zeroed first, so rows past the six have no status, flags or population unless a test sets
  // them.
  population_status_t population{};
  population.row_count = 6;
  for (int row = 0; row < 6; ++row) {
    population.row[row].state = 1;
    // The planting flag has to be set: a row without it is reported in the mask of clutches not
    // planting.
    population.row[row].flags = kPlantingEventClutchPlanting;
    population.row[row].population = 32000.0;
    population.row[row].target = 32000.0f;
  }
  return population;
}

// Returns the message by value, since the event that owns it is gone when the helper returns. The
// time checks run on every call, so a swap of the clock time and the GPS key shows in any test
// that uses it.
PlantingData planting_event_message(const population_status_t& population, const AreaResult& area = {},
                                    PlantingEventFigures figures = {}, const hex_shaft_error_t& hex_shaft = {}) {
  const auto event = make_planting_event(kPlantingEventNowUs, kPlantingEventKey, population, hex_shaft, area, figures);
  EXPECT_EQ(event->timeUs(), kPlantingEventNowUs);
  EXPECT_EQ(event->gpsTimeUs(), kPlantingEventKey);
  return event->message();
}

}  // namespace

class PlantingEventTest : public CleanOptionsTest {};

// Deviation counts by size, not by sign: row 2 is 300 above and row 5 is 300 below its target, a
// tie that the lower index wins. Once row 2 is muted, row 5 takes over although its difference is
// negative. When no counted row deviates, index and deviation are both left unset, so a reader can
// tell that from row 0 being the worst.
TEST_F(PlantingEventTest, WorstRowIsTheFirstOfTheLargestDeviations) {
  population_status_t set_points = planting_event_set_points();
  set_points.row[2].population = 32300.0;
  set_points.row[5].population = 31700.0;
  const PlantingData message = planting_event_message(set_points);
  EXPECT_EQ(message.population().worst_row_index(), 2);
  EXPECT_EQ(message.population().worst_row_deviation(), 300);

  set_points.row[2].flags |= kPlantingEventMuted;  // a muted row is never the worst
  EXPECT_EQ(planting_event_message(set_points).population().worst_row_index(), 5);
  // The four rows left are on target, so nothing remains to report.
  set_points.row[5].state = 0;  // nor a row without status
  EXPECT_FALSE(planting_event_message(set_points).population().has_worst_row_index());

  const PlantingData on_target = planting_event_message(planting_event_set_points());
  EXPECT_FALSE(on_target.population().has_worst_row_index());
  EXPECT_FALSE(on_target.population().has_worst_row_deviation());
}

// Bit n of each mask stands for row n. The conditions are independent of one another: row 0 is
// muted yet still planting, so it appears in the muted mask alone, and row 3 has a clutch failure
// without being listed as not planting.
TEST_F(PlantingEventTest, RowStatesBecomeTheRowMasks) {
  population_status_t set_points = planting_event_set_points();
  set_points.row[0].flags = kPlantingEventMuted | kPlantingEventClutchPlanting;
  set_points.row[1].flags = 0;  // clutch not planting
  set_points.row[3].flags |= kPlantingEventClutchFailure;
  set_points.row[4].state = 7;
  // A half rounds up to 16000; cutting the fraction off would give 15999.
  set_points.row[4].population = 15999.5;
  // Without the stop at row_count this row would add bit 6 to the masks and a seventh population.
  set_points.row[6].flags = kPlantingEventMuted;  // beyond the row count
  set_points.row[6].state = 7;
  const PlantingData message = planting_event_message(set_points);
  EXPECT_EQ(message.row_population_size(), 6);
  EXPECT_EQ(message.row_population(4), 16000u);
  EXPECT_EQ(message.row_muted(), 0b000001u);
  EXPECT_EQ(message.row_clutch_not_planting(), 0b000010u);
  EXPECT_EQ(message.row_clutch_failure(), 0b001000u);
  EXPECT_EQ(message.population().row_failure(), 0b010000u);
}

TEST_F(PlantingEventTest, PopulationSpacingHexShaftsAndPassCount) {
  struct Case {
    float spacing;
    bool sent;
  };
  // A target of 100 ft or of 0 leaves the field out of the message, so its absence, not a number,
  // tells the receiver that there is no nominal spacing.
  for (const Case& c : {Case{100.0f, false}, Case{0.0f, false}, Case{0.5f, true}}) {
    population_status_t set_points = planting_event_set_points();
    set_points.target_spacing_ft = c.spacing;
    EXPECT_EQ(planting_event_message(set_points).has_set_nominal_spacing_ft_x1000(), c.sent) << c.spacing;
  }

  population_status_t set_points = planting_event_set_points();
  set_points.state = 5;
  // The averages round to the nearest whole number from either side: 31999.6 and 32000.4 both give
  // 32000.
  set_points.average_population = 31999.6;
  set_points.average_scaled_population = 32000.4;
  hex_shaft_error_t hex_shaft{};
  hex_shaft.state = 3;
  // Sent in tenths with halves away from zero: 1.25 becomes 12.5 and then 13, -2.25 becomes -22.5
  // and then -23. The third value lies past the drive count of 2 and must not be sent.
  hex_shaft.error_pct = {1.25f, -2.25f, 9.0f};
  hex_shaft.drive_count = 2;
  const PlantingData message = planting_event_message(set_points, {}, {9, false}, hex_shaft);
  EXPECT_EQ(message.population().state(), veltrin::protobuf::STATE_ALARM);
  EXPECT_EQ(message.population().average(), 32000u);
  EXPECT_EQ(message.population().average_for_display(), 32000u);
  EXPECT_EQ(message.hex_shaft_error_state(), veltrin::protobuf::STATE_ALERT);
  EXPECT_EQ(std::vector<int32_t>(message.hex_shaft_error_x10().begin(), message.hex_shaft_error_x10().end()),
            (std::vector<int32_t>{13, -23}));
  EXPECT_EQ(message.pass_count(), 9u);
  EXPECT_FALSE(message.logging_kv_only());

  // The drive count comes from a packet and is bounded at both ends: a negative one sends nothing,
  // and 5 sends the three values the array holds instead of reading past it.
  for (int32_t count : {-1, 5}) {
    hex_shaft.drive_count = count;
    EXPECT_EQ(planting_event_message(set_points, {}, {}, hex_shaft).hex_shaft_error_x10_size(), count < 0 ? 0 : 3)
        << count;
  }
}

// Checks the area's way into the message and the log lines written along with it. The fractions
// for acres and gallons are exact in binary, so neither the float fields nor the printed digits
// depend on rounding.
TEST_F(PlantingEventTest, AreaOfTheStepAndItsProductsAreLoggedWithAcres) {
  AreaResult area;
  area.acres = 0.125;
  area.row_acres = {{0.0625, 0b11}};
  area.insecticide_acres = 0.1f;
  area.insecticide_pounds = 1.5f;
  area.insecticide_row_pounds = {0.75f, 0.75f};
  // Product 0 keeps its defaults. It still gets an entry, without gallons, so that a product's
  // position in the message stays its index.
  area.liquid_products.resize(2);
  area.liquid_products[1].gallons = 3.0;
  area.liquid_products[1].row_gallons = {1.5f, 1.5f};
  area.liquid_products[1].acres = 0.125;
  opt::d_acres = 1;
  const PlantingData message = planting_event_message(planting_event_set_points(), area);
  EXPECT_FLOAT_EQ(message.acres(), 0.125f);
  ASSERT_EQ(message.row_acres_size(), 1);
  EXPECT_EQ(message.row_acres(0).applicable_rows(), 0b11u);
  EXPECT_FLOAT_EQ(message.insecticide().pounds(), 1.5f);
  EXPECT_EQ(message.insecticide().row_pounds_size(), 2);
  ASSERT_EQ(message.liquid_product_size(), 2);
  EXPECT_FALSE(message.liquid_product(0).has_gallons());
  EXPECT_FLOAT_EQ(message.liquid_product(1).gallons(), 3.0f);
  EXPECT_EQ(message.liquid_product(1).row_gallons_size(), 2);
  // The summary of a product without figures is empty text, which leaves the two line ends next to
  // each other.
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "Acres: protobuf acres 0.000000 -> 0.125000\n",
                                  "Liquid product 0 summary:\n\n",
                                  "Liquid product 1 summary:\n" + message.liquid_product(1).DebugString() + "\n",
                              }));

  // The logging option is still on, so the missing log lines come from the zero acres alone.
  area.acres = 0.0;  // no acres: neither set nor logged
  area.liquid_products.clear();
  const PlantingData empty = planting_event_message(planting_event_set_points(), area);
  EXPECT_FALSE(empty.has_acres());
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(PlantingEventTest, FinishTakesTheLiquidFiguresOfTheModesController) {
  struct Case {
    const char* name;
    int32_t mode;
    double sidedress_acres;
    uint32_t rate_x10;
    bool pressure;
    float acres;
  };
  const Case cases[] = {
      {"planting: first controller", 0, 0.3, 123, false, 0.5f},
      {"sidedress: second controller and its acres", 2, 0.3, 456, true, 0.3f},
      {"sidedress without acres keeps the step's", 2, 0.0, 456, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AreaResult area;
    area.acres = 0.5;
    const auto event =
        make_planting_event(kPlantingEventNowUs, kPlantingEventKey, planting_event_set_points(), {}, area, {});
    PlantingEventFinish finish;
    finish.system_mode = c.mode;
    finish.dashboard_map_state = 2;
    finish.lintrel = {0, 12.34f, 40.0f, 2.0f};
    finish.sidedress = {0, 45.6f, 30.4f, 1.234f};
    // Replaces the step's 0.5 acres in sidedress mode when it is above zero; a zero would
    // otherwise wipe an area already in the message.
    finish.sidedress_acres = c.sidedress_acres;
    // Changes the event in place, so it has to run before the message is read.
    finish_planting_event(*event, finish);
    const PlantingData& message = event->message();
    EXPECT_EQ(message.liquid_measured_rate_x10(), c.rate_x10);
    EXPECT_EQ(message.has_liquid_measured_pressure(), c.pressure);
    EXPECT_EQ(message.has_liquid_raw_flow_x100(), c.pressure);
    if (c.pressure) {
      EXPECT_EQ(message.liquid_measured_pressure(), 30u);
      EXPECT_EQ(message.liquid_raw_flow_x100(), 123u);
    }
    EXPECT_FLOAT_EQ(message.acres(), c.acres);
    EXPECT_EQ(message.dashboard_map_state(), 2u);
  }
}
