// The prescription look-ahead over small painted zone maps on the equator,
// and the zone table's rates per drive, kDose product and insecticide section.
#include "dataproc/rate_control/prescription_lookahead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/map_point.h"
#include "geo/prescription/index_table.h"
#include "geo/raster/counting_tile_map.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "options/options.h"
#include "planter_model/planter_element_state.h"
#include "support/debug_log_lines.h"
#include "support/numbered.h"
#include "support/scoped_option.h"

namespace {

using veltrin::mapping::IndexTable;
using veltrin::mapping::MemoryTileMap;
using veltrin::mapping::PrescriptionAttributeTable;
using veltrin::planting::planter_model::PlanterElementState;
using veltrin::planting::planter_model::STATE_FORWARD;

// The world is 256 * 2^23 = 2^31 pixels wide at zoom 23, so 2^30 is its middle on both axes. A
// coarser zoom is reached by shifting right by 23 - zoom.
constexpr uint32_t kLookaheadOrigin23 = 1u << 30;  // longitude 0, latitude 0

// Zone of the map pixel dx east and dy south of the origin's pixel.
using LookaheadZoneRule = std::function<uint32_t(int64_t dx, int64_t dy)>;

// An 8-bit map at zoom painted by rule over the tiles within tile_radius of the origin.
std::shared_ptr<MemoryTileMap> lookahead_map(const LookaheadZoneRule& rule, uint32_t zoom, int tile_radius) {
  using namespace veltrin::mapping;
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, zoom));
  // At zoom 20 this is 2^30 >> 3 = 2^27, a multiple of 256, so the origin is the north-west pixel
  // of its tile.
  const int64_t origin = int64_t{kLookaheadOrigin23} >> (23 - zoom);
  const int64_t origin_tile = origin >> 8;
  // The upper bound is exclusive because the origin sits on a tile's edge: a radius of 1 paints
  // pixels -256 to 255 on each axis, a radius of 4 paints -1024 to 1023. A test must choose a
  // radius that covers its whole walk.
  for (int64_t ty = origin_tile - tile_radius; ty < origin_tile + tile_radius; ++ty) {
    for (int64_t tx = origin_tile - tile_radius; tx < origin_tile + tile_radius; ++tx) {
      const std::shared_ptr<Tile> tile = map->get_tile(TilePoint{static_cast<uint32_t>(tx), static_cast<uint32_t>(ty)});
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      for (int64_t py = 0; py < kTileSide; ++py) {
        for (int64_t px = 0; px < kTileSide; ++px) {
          // Pixels are stored row by row from the north. The offsets are signed 64-bit, so the
          // rule gets negative dx west and negative dy north of the origin.
          buffer->segment.data[py * kTileSide + px] =
              static_cast<uint8_t>(rule(tx * kTileSide + px - origin, ty * kTileSide + py - origin));
        }
      }
      if (tile->end_write(buffer)) tile->merge();
    }
  }
  return map;
}

// A table whose motor m follows attribute m, zone z holding values[z][m].
std::shared_ptr<IndexTable> lookahead_table(const std::vector<std::vector<double>>& values) {
  PrescriptionAttributeTable attributes;
  for (int32_t m = 0; m <= veltrin::mapping::kLastMotor; ++m) {
    attributes.attributes.push_back({numbered("A", m), veltrin::mapping::kProductSeeding});
    attributes.motor_attribute[m] = m;
  }
  auto table = std::make_shared<IndexTable>(attributes);
  // Zones get their numbers from the order of the rows, so the rows passed in should differ from
  // each other for zone z to stay row z.
  for (const auto& row : values) table->find_or_add(row);
  return table;
}

// Column m holds first + m, so the value a test reads back tells which attribute it came from: 107
// out of lookahead_row(100) is attribute 7.
std::vector<double> lookahead_row(double first) {
  std::vector<double> row;
  for (int m = 0; m <= veltrin::mapping::kLastMotor; ++m) row.push_back(first + m);
  return row;
}

// The element stands exactly on the origin in zoom-23 pixels, with a compass heading in degrees. A
// cleared STATE_FORWARD makes the look-ahead walk the opposite way.
PlanterElementState lookahead_element(float heading, bool forward) {
  PlanterElementState element;
  element.map_x = kLookaheadOrigin23;
  element.map_y = kLookaheadOrigin23;
  element.heading = heading;
  element.set(STATE_FORWARD, forward);
  return element;
}

// Feet per map pixel on the equator, about 0.4898 at zoom 20 and four times that at zoom 18.
// Expected distances are whole pixel counts multiplied by this.
float lookahead_fpp(uint32_t zoom) { return static_cast<float>(veltrin::mapping::ground_resolution(0.0, zoom)); }

// The starting values double as the "nothing found" answer: look_ahead leaves what it does not
// find untouched, so -1 and 0 coming back mean that no change was seen.
struct LookaheadResult {
  float distance = -1.0f;
  uint32_t zone = 0;
  uint32_t next_zone = 0;
};

LookaheadResult lookahead_look(PrescriptionLookahead& rx, const PlanterElementState& element) {
  LookaheadResult result;
  rx.look_ahead(element, result.distance, result.zone, result.next_zone);
  return result;
}

// The expected offsets are those of adding one half and dropping the fraction. A third step of +12
// stays 12, while -12 becomes -11.5 and then -11, so walks south and west come out one pixel
// shorter. For heading 300 the step is (-10.39, 6) east and north, which gives -9 and 6.
TEST(PrescriptionLookaheadTest, WalksAlongTheHeadingInStepsOfFourPixels) {
  // Zone 2 from 10 pixels along the expected direction (east, north
  // counter-clockwise), zone 1 before it. The first step past it is the
  // third, at the pixel offset given.
  struct Case {
    float heading;
    bool forward;
    double east;
    double north;
    int64_t dx;
    int64_t dy;
  };
  // The sine of 60 degrees, the westward share of heading 300.
  const double kHalf = std::sqrt(3.0) / 2.0;
  const Case cases[] = {
      {0.0f, true, 0.0, 1.0, 0, -12},  {90.0f, true, 1.0, 0.0, 12, 0},   {300.0f, true, -kHalf, 0.5, -9, -6},
      {0.0f, false, 0.0, -1.0, 0, 11}, {180.0f, true, 0.0, -1.0, 0, 11}, {90.0f, false, -1.0, 0.0, -11, 0},
  };
  PrescriptionLookahead rx;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " forward " << c.forward);
    const auto rule = [&](int64_t dx, int64_t dy) -> uint32_t {
      // This projects the pixel on the expected direction. Because dy grows to the south, the
      // northward part is subtracted: dy -12 on heading north gives 12, which is past the
      // boundary.
      return static_cast<double>(dx) * c.east - static_cast<double>(dy) * c.north >= 10.0 ? 2 : 1;
    };
    // One object takes a new map for each case, so a direction or tile kept from the previous case
    // would show up as a wrong zone.
    rx.install(lookahead_map(rule, 20, 1), lookahead_table({lookahead_row(0)}));
    const LookaheadResult result = lookahead_look(rx, lookahead_element(c.heading, c.forward));
    EXPECT_EQ(result.zone, 1u);
    EXPECT_EQ(result.next_zone, 2u);
    // The distance is measured to the pixel that was read, not along the nominal 12: on heading
    // 300 it is sqrt(81 + 36), about 10.8 pixels.
    const double pixels = std::sqrt(static_cast<double>(c.dx * c.dx + c.dy * c.dy));
    EXPECT_FLOAT_EQ(result.distance, static_cast<float>(pixels * lookahead_fpp(20)));
  }
}

TEST(PrescriptionLookaheadTest, AHeadingThatIsNoNumberKeepsTheLastDirection) {
  PrescriptionLookahead rx;
  rx.install(lookahead_map([](int64_t dx, int64_t) -> uint32_t { return dx >= 10 ? 2 : 1; }, 20, 1),
             lookahead_table({lookahead_row(0)}));
  // The first look sets the direction to east. The second one has no usable heading and must find
  // the same boundary at 12 pixels.
  lookahead_look(rx, lookahead_element(90.0f, true));
  const LookaheadResult result = lookahead_look(rx, lookahead_element(std::numeric_limits<float>::quiet_NaN(), true));
  EXPECT_EQ(result.next_zone, 2u);
  EXPECT_FLOAT_EQ(result.distance, 12.0f * lookahead_fpp(20));
}

// The element's own pixel counts as the first step, so n steps end at 4 * (n - 1) pixels: 4 * 203
// = 812 and 4 * 50 = 200. Each pair of cases puts the boundary on the last pixel read and one
// pixel beyond it.
TEST(PrescriptionLookaheadTest, ReachesRoundedHundredFeetOverFeetPerPixelSteps) {
  // Zoom 20: 100 / 0.4898 ft gives 204 steps, the last at 812 pixels; zoom
  // 18: 51 steps, the last at 200. One object, so each map learns its own
  // resolution.
  struct Case {
    uint32_t zoom;
    int64_t boundary;
    bool found;
  };
  const Case cases[] = {{20, 812, true}, {20, 813, false}, {18, 200, true}, {18, 201, false}};
  PrescriptionLookahead rx;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " boundary " << c.boundary);
    const auto rule = [&](int64_t dx, int64_t) -> uint32_t { return dx >= c.boundary ? 3 : 1; };
    // Four tiles reach 1023 pixels east, so the 812 pixels of the longest walk stay on painted
    // map.
    rx.install(lookahead_map(rule, c.zoom, 4), lookahead_table({lookahead_row(0)}));
    const LookaheadResult result = lookahead_look(rx, lookahead_element(90.0f, true));
    EXPECT_EQ(result.zone, 1u);
    if (c.found) {
      EXPECT_EQ(result.next_zone, 3u);
      EXPECT_FLOAT_EQ(result.distance, static_cast<float>(c.boundary) * lookahead_fpp(c.zoom));
    } else {
      EXPECT_EQ(result.next_zone, 0u);
      EXPECT_EQ(result.distance, -1.0f);
    }
  }
}

// The second round separates the two counts because the tiles are visited in a fixed cycle: with
// nine tiles and room for eight, each tile has been dropped again by the time its turn comes.
TEST(PrescriptionLookaheadTest, KeepsEightTilesOfTheMap) {
  // Zoom 18: a walk east from a tile's west edge reaches 200 pixels and stays
  // in that tile. Visiting n tiles in turn twice reads no tile again in the
  // second round while n is 8, and every one again once n is 9.
  using veltrin::mapping::TilePoint;
  using veltrin::mapping::testing::CountingTileMap;
  // The shift by 5 goes from zoom 23 to zoom 18 and the shift by 8 from pixels to tiles. The same
  // number serves for x and y because the origin has equal coordinates.
  const uint32_t origin_tile = (kLookaheadOrigin23 >> 5) >> 8;
  for (const uint32_t tiles : {8u, 9u}) {
    SCOPED_TRACE(testing::Message() << tiles << " tiles");
    auto map = std::make_shared<CountingTileMap>(veltrin::mapping::TileMapFormat::from_pixel_type(2, 18));
    for (uint32_t k = 0; k < tiles; ++k) map->record().solid[TilePoint{origin_tile + k, origin_tile}] = 1;
    PrescriptionLookahead rx;
    rx.install(map, lookahead_table({lookahead_row(0)}));
    size_t first_round = 0;
    for (int round = 0; round < 2; ++round) {
      for (uint32_t k = 0; k < tiles; ++k) {
        PlanterElementState element = lookahead_element(90.0f, true);
        // One tile is 256 zoom-18 pixels, each 32 zoom-23 units wide, so element k stands on the
        // west edge of tile k.
        element.map_x += (k * 256u) << 5;
        const LookaheadResult result = lookahead_look(rx, element);
        // The read counts below mean something only if the walk really saw the painted tile, so a
        // wrong zone ends the test here.
        ASSERT_EQ(result.zone, 1u);
        ASSERT_EQ(result.next_zone, 0u);
      }
      // The map's record keeps growing over both rounds; the count at the end of the first is
      // subtracted to get the reads of the second.
      if (round == 0) first_round = map->record().asked.size();
    }
    EXPECT_EQ(first_round, tiles);
    EXPECT_EQ(map->record().asked.size() - first_round, tiles == 8 ? 0u : tiles);
  }
}

// Half a map pixel is 4 units at zoom 23. Dropping the fraction instead of rounding would leave
// the element in zone 1 and report zone 5 as a change ahead.
TEST(PrescriptionLookaheadTest, ThePointRoundsToTheNearestMapPixel) {
  // The element's zoom-23 point rounds to the next map pixel (x + 4) >> 3,
  // which holds zone 5; every step ahead reads zone 5 as well.
  PrescriptionLookahead rx;
  rx.install(lookahead_map([](int64_t dx, int64_t) -> uint32_t { return dx >= 1 ? 5 : 1; }, 20, 4),
             lookahead_table({lookahead_row(0)}));
  PlanterElementState element = lookahead_element(90.0f, true);
  element.map_x += 4;
  const LookaheadResult result = lookahead_look(rx, element);
  EXPECT_EQ(result.zone, 5u);
  EXPECT_EQ(result.next_zone, 0u);
  EXPECT_EQ(result.distance, -1.0f);
}

TEST(PrescriptionLookaheadTest, NoChangeOrNoPrescriptionLeavesTheCallersValues) {
  PrescriptionLookahead rx;
  EXPECT_FALSE(rx.loaded());
  // With nothing installed the caller's zone stays 0, its starting value.
  EXPECT_EQ(lookahead_look(rx, lookahead_element(45.0f, true)).zone, 0u);

  // The walk at 45 degrees moves about 574 pixels along each axis, well inside the four painted
  // tiles. With a smaller radius it could leave the map and see a change that is not part of this
  // case.
  rx.install(lookahead_map([](int64_t, int64_t) -> uint32_t { return 1; }, 20, 4), lookahead_table({lookahead_row(0)}));
  ASSERT_TRUE(rx.loaded());
  const LookaheadResult same = lookahead_look(rx, lookahead_element(45.0f, true));
  EXPECT_EQ(same.zone, 1u);
  EXPECT_EQ(same.next_zone, 0u);
  EXPECT_EQ(same.distance, -1.0f);
}

// One object runs inside a FixWalks and may share walks between elements, the other runs without
// one, and their results must be equal. The elements repeat pixels and directions in mixed order,
// so a walk shared too widely would give another element's zone.
TEST(PrescriptionLookaheadTest, LookAheadsOfOneFixGiveWhatEachWouldGiveAlone) {
  // Zone 2 east from 10 pixels, 3 north from 20, 4 west from 15: each
  // direction finds its own zone.
  const auto rule = [](int64_t dx, int64_t dy) -> uint32_t {
    if (dx >= 10) return 2;
    if (dy <= -20) return 3;
    return dx <= -15 ? 4 : 1;
  };
  const auto map = lookahead_map(rule, 20, 1);
  const auto table = lookahead_table({lookahead_row(0)});
  PlanterElementState same_pixel = lookahead_element(90.0f, true);
  same_pixel.map_x += 3;  // zoom 23: the same zoom-20 pixel
  PlanterElementState next_pixel = lookahead_element(90.0f, true);
  // Eight units are one whole zoom-20 pixel, so this element starts one pixel further east. Its
  // second step reads pixel 9 and its third pixel 13, which again makes a distance of 12 pixels.
  next_pixel.map_x += 8;
  const std::vector<PlanterElementState> elements = {lookahead_element(90.0f, true),
                                                     lookahead_element(90.0f, true),
                                                     lookahead_element(0.0f, true),
                                                     lookahead_element(90.0f, false),
                                                     same_pixel,
                                                     lookahead_element(90.0f, true),
                                                     lookahead_element(std::numeric_limits<float>::quiet_NaN(), true),
                                                     next_pixel,
                                                     lookahead_element(270.0f, true),
                                                     lookahead_element(90.0f, true)};
  PrescriptionLookahead alone;
  PrescriptionLookahead together;
  alone.install(map, table);
  together.install(map, table);
  // The look-aheads of the loop share walks for as long as this object lives.
  const PrescriptionLookahead::FixWalks fix(together);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "element " << i);
    // Both objects must see the elements in the same order, since the one without a heading takes
    // its direction from the look before it.
    const LookaheadResult expected = lookahead_look(alone, elements[i]);
    const LookaheadResult result = lookahead_look(together, elements[i]);
    EXPECT_EQ(result.zone, expected.zone);
    EXPECT_EQ(result.next_zone, expected.next_zone);
    EXPECT_EQ(result.distance, expected.distance);
  }
}

TEST(PrescriptionLookaheadTest, AWalkIsSharedWithinItsFixOnly) {
  const auto map = lookahead_map([](int64_t dx, int64_t) -> uint32_t { return dx >= 10 ? 2 : 1; }, 20, 1);
  PrescriptionLookahead rx;
  rx.install(map, lookahead_table({lookahead_row(0)}));
  const PlanterElementState east = lookahead_element(90.0f, true);
  // Held in an optional so that emplace can end this fix, destroying the old object before it
  // starts the next one on the same look-ahead.
  std::optional<PrescriptionLookahead::FixWalks> fix(std::in_place, rx);
  EXPECT_EQ(lookahead_look(rx, east).distance, 12.0f * lookahead_fpp(20));
  // Zone 5 drawn from 6 pixels east within the fix: its later look-aheads
  // from there share the walk, the next fix walks anew.
  const uint32_t origin = kLookaheadOrigin23 >> 3;
  const auto tile = map->get_tile(veltrin::mapping::TilePoint{origin >> 8, origin >> 8});
  const auto buffer = tile->begin_write();
  // The origin's pixel within its tile is (0, 0), so this paints the single pixel 8 to the east,
  // the one the second step reads.
  buffer->segment.data[(origin & 255u) * veltrin::mapping::kTileSide + (origin & 255u) + 8] = 5;
  if (tile->end_write(buffer)) tile->merge();
  // The walk made before the drawing is reused, so the look still reports zone 2 although zone 5
  // is now nearer.
  EXPECT_EQ(lookahead_look(rx, east).next_zone, 2u);
  fix.emplace(rx);
  const LookaheadResult next = lookahead_look(rx, east);
  EXPECT_EQ(next.next_zone, 5u);
  EXPECT_EQ(next.distance, 8.0f * lookahead_fpp(20));
}

// A map without a table, or a table without a map, leaves nothing loaded, even after a complete
// prescription. Rates are then refused, and zone_value answers -1.
TEST(PrescriptionLookaheadTest, AMissingMapOrTableClearsThePrescription) {
  const auto map = lookahead_map([](int64_t, int64_t) -> uint32_t { return 1; }, 20, 1);
  const auto table = lookahead_table({lookahead_row(0), lookahead_row(100)});
  for (const bool keep_map : {true, false}) {
    PrescriptionLookahead rx;
    rx.install(map, table);
    double rate = 0.0;
    ASSERT_TRUE(rx.drive_zone_rate(0, 0, 1, rate));
    rx.install(keep_map ? map : nullptr, keep_map ? nullptr : table);
    EXPECT_FALSE(rx.loaded());
    EXPECT_FALSE(rx.drive_zone_rate(0, 0, 1, rate));
    EXPECT_EQ(rx.zone_value(1, 0), -1.0);
    LookaheadResult result;
    // Neither a starting value nor a zone of the map, so finding it again shows that look_ahead
    // wrote nothing.
    result.zone = 77;
    rx.look_ahead(lookahead_element(0.0f, true), result.distance, result.zone, result.next_zone);
    EXPECT_EQ(result.zone, 77u);
  }
}

// Drives 0 to 9 read attribute 2 * drive + tank, kDose products 0 and 1 read 20 and 21, and
// insecticide sections 0 to 3 read 24 to 27. Drive 3 tank 1 thus reads attribute 7, the value 107.
// Drive 10 and tank 2 must be refused, as the same sum would land on a column that belongs to
// something else.
TEST(PrescriptionLookaheadTest, EachRateReadsItsOwnAttribute) {
  // Zone 1 holds 100 + attribute.
  PrescriptionLookahead rx;
  rx.install(lookahead_map([](int64_t, int64_t) -> uint32_t { return 1; }, 20, 1),
             lookahead_table({lookahead_row(0), lookahead_row(100)}));
  struct DriveCase {
    int drive;
    int tank;
    double expected;  // -1: no rate
  };
  const DriveCase drives[] = {{0, 0, 100}, {0, 1, 101}, {3, 1, 107}, {5, 0, 110}, {5, 1, 111}, {6, 0, 112},
                              {7, 0, 114}, {8, 0, 116}, {9, 0, 118}, {10, 0, -1}, {-1, 0, -1}, {2, 2, -1}};
  for (const DriveCase& c : drives) {
    SCOPED_TRACE(testing::Message() << "drive " << c.drive << " tank " << c.tank);
    // A refused rate must leave the caller's variable as it was; -7 is no value of the table.
    double rate = -7.0;
    EXPECT_EQ(rx.drive_zone_rate(c.drive, c.tank, 1, rate), c.expected >= 0);
    EXPECT_EQ(rate, c.expected >= 0 ? c.expected : -7.0);
  }
  float rate = 0.0f;
  EXPECT_TRUE(rx.kdose_zone_rate(0, 1, rate));
  EXPECT_EQ(rate, 120.0f);
  EXPECT_TRUE(rx.kdose_zone_rate(1, 1, rate));
  EXPECT_EQ(rate, 121.0f);
  EXPECT_FALSE(rx.kdose_zone_rate(2, 1, rate));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(rx.insecticide_zone_rate(i, 1, rate));
    EXPECT_EQ(rate, 124.0f + static_cast<float>(i));
  }
  EXPECT_FALSE(rx.insecticide_zone_rate(4, 1, rate));
  // A zone beyond the table's rows has no rate.
  double drive_rate = 0.0;
  EXPECT_FALSE(rx.drive_zone_rate(0, 0, 2, drive_rate));
  // This zone number would be negative as a signed 32-bit index, so it tests the range check at
  // the other end.
  EXPECT_FALSE(rx.drive_zone_rate(0, 0, 0x80000000u, drive_rate));
  EXPECT_EQ(rx.zone_value(2, 0), -1.0);
}

// A rate of 0 is valid, while NaN and negative values are not. 1e300 fits a double but not a
// float, so the drive gets it and the kDose and insecticide rates are refused. zone_value hands
// out the stored -5 unchanged and turns only the NaN into -1.
TEST(PrescriptionLookaheadTest, DamagedZoneValuesGiveNoRate) {
  struct Case {
    double value;
    bool drive_rate;
    bool float_rate;
    double raw;
  };
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {kNan, false, false, -1.0}, {-5.0, false, false, -5.0},  {0.0, true, true, 0.0},
      {1e12, true, true, 1e12},   {1e300, true, false, 1e300}, {5e6, true, true, 5e6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    PrescriptionLookahead rx;
    // The table has a single row, so its zone is 0 here, which is a valid index for the rate
    // lookups.
    rx.install(lookahead_map([](int64_t, int64_t) -> uint32_t { return 0; }, 20, 1),
               lookahead_table({std::vector<double>(veltrin::mapping::kLastMotor + 1, c.value)}));
    double rate = 0.0;
    EXPECT_EQ(rx.drive_zone_rate(1, 0, 0, rate), c.drive_rate);
    if (c.drive_rate) {
      EXPECT_EQ(rate, c.value);
    }
    float product_rate = 0.0f;
    EXPECT_EQ(rx.kdose_zone_rate(0, 0, product_rate), c.float_rate);
    EXPECT_EQ(rx.insecticide_zone_rate(0, 0, product_rate), c.float_rate);
    EXPECT_EQ(rx.zone_value(0, 2), c.raw);
  }
}

// Feet become hundredths up to 999,999; from 10,000 ft on the result stays at 1,000,000, which
// means no event. The -1 of a look-ahead that found nothing and a NaN give the same, so a caller
// can pass the distance on unchecked.
TEST(PrescriptionLookaheadTest, EventDistanceInHundredthsHeldToNoEvent) {
  struct Case {
    float feet;
    uint32_t expected;
  };
  const Case cases[] = {{-1.0f, 1'000'000},
                        {0.0f, 0},
                        {12.3f, 1230},
                        {9999.99f, 999'999},
                        {10000.0f, 1'000'000},
                        {1e30f, 1'000'000},
                        {std::numeric_limits<float>::quiet_NaN(), 1'000'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "feet " << c.feet);
    EXPECT_EQ(event_distance_ft_x100(c.feet), c.expected);
  }
}

TEST(PrescriptionLookaheadTest, LogsTheElementLocationUnderPlanterControlDebug) {
  ScopedOption planter_control(opt::d_planter_control, 1);
  // Empties the log, so the count below covers this look-ahead alone.
  take_log_lines();
  PrescriptionLookahead rx;
  rx.install(lookahead_map([](int64_t, int64_t) -> uint32_t { return 1; }, 20, 1), lookahead_table({lookahead_row(0)}));
  lookahead_look(rx, lookahead_element(0.0f, true));
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Current element location: 1073741824, 1073741824\n");
}

}  // namespace
