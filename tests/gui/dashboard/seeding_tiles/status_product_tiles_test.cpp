// The product tiles: insecticide, flow reducer and blower fans, and the
// liquid products' rate control and tank level.
#include "gui/dashboard/seeding_tiles/status_product_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "packets/kdose_status_record.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Fertility_Product;
using veltrin::config::PlanterConfig_Insecticide;

// Positions in system_info_data::feature_status. The tests fill a feature's entry with two low
// bits: 0x3 gives live figures, while 0x1 gives dashes in the fan and flow reducer tests.
constexpr int kInsecticideFeature = 3;
constexpr int kFlowReducerFeature = 10;
constexpr int kBlowerFeature = 11;
// Expected where a tile has no usable value. It is compared through near(), while most green,
// yellow and red figures of the liquid product tests are compared exactly.
constexpr Pixel kGreyPixel{128, 128, 128};

// Each helper builds one kind of GUI data from scratch, posts it and leaves it in force until the
// same kind is posted again. A loop over cases therefore has to post everything its cases vary,
// and a setting posted before the loop holds for all of them. The tests post first and place the
// tile afterwards, because placing is what fills the boxes they read.
class ProductTileTest : public FigureTileTest {
 protected:
  // Every other feature goes out as zero, so a second call does not add to the first. A test that
  // needs two features at once fills its own record. The feature must be a valid index of
  // feature_status, since nothing here checks it.
  void post_features(int feature, uint8_t bits) {
    system_info_data info{};
    info.feature_status[static_cast<std::size_t>(feature)] = bits;
    post_info(info);
  }

  // The two fan pressures travel in the flow reducer status packet, in entries 1 and 2, with entry
  // 0 left at zero. The flow reducer's own figures travel in the blower packet of
  // post_flow_reducer, so the packet names and the tile's two displays are crossed.
  void post_fan_pressures(uint16_t blower_1, uint16_t blower_2) {
    // The packet is constructed in a buffer from gui_in_alloc, so it is not deleted here. It is
    // complete, type included, before gui_in_post hands it on, and it is not touched after that.
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiFlowReducerStatusPacket))) GuiFlowReducerStatusPacket{};
    packet->type = GUI_DATA_IN_FLOW_REDUCER_STATUS;
    packet->status[1] = blower_1;
    packet->status[2] = blower_2;
    ThreadComm::gui_in_post(packet);
    apply_waiting();
  }

  // The three flags are independent and several may be set together; which of them the tile then
  // names is what the flow reducer test checks.
  void post_flow_reducer(float pressure, int inhibited, int fault, int open) {
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiBlowerStatusPacket))) GuiBlowerStatusPacket{};
    packet->type = GUI_DATA_IN_BLOWER_CONTROL_STATUS;
    packet->value = pressure;
    packet->flags[0] = inhibited;
    packet->flags[1] = fault;
    packet->flags[2] = open;
    ThreadComm::gui_in_post(packet);
    apply_waiting();
  }

  // The configuration with one product per style given.
  static PlanterConfig products(std::initializer_list<PlanterConfig_Fertility_Product::ControlStyle> styles) {
    // Products are added in the order of the styles, so a style's position is the product index
    // the tiles are built with. A disabled product still takes its place in the list, and an empty
    // list leaves the fertility part unset.
    PlanterConfig config;
    for (const auto style : styles) {
      auto* product = config.mutable_fertility()->add_product();
      product->set_control_style(style);
      // This volume is the ceiling the tank level test counts on: with 350 gallons remaining the
      // tile shows 300.
      product->set_tank_volume(300.0f);
    }
    return config;
  }

  // Only the given product's block is filled; the others keep their defaults, so a later call for
  // another product also resets the earlier one in the posted record.
  void post_kdose(int product, const KDoseProductStatus& block) {
    auto record = std::make_unique<KDoseStatusRecord>();
    record->products[static_cast<std::size_t>(product)] = block;
    post_record(GUI_DATA_IN_KDOSE_FLOW_DATA, *record);
  }

  void post_field_prescription(int product) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_kdose_prescription_name("rx");
    // The attributes are matched to products by position, so the list is filled up to the
    // product's own entry. Product 2 would get three entries with "N" in the last.
    for (int i = 0; i <= product; ++i)
      selection.mutable_field()->add_kdose_prescription_attribute(std::string(i == product ? "N" : ""));
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    apply_waiting();
  }
};

// An enabled, running product with its mode, target and applied rate.
KDoseProductStatus active_product(uint8_t rate_mode, float target, float applied) {
  // The flow states and the rows keep their defaults. The default flow states give a green applied
  // rate, and a row with its default section belongs to no section, which leaves a kDose HD
  // product without rows.
  KDoseProductStatus block{};
  block.enabled = 1;
  block.running_modules = 1;
  block.vr_mode = rate_mode;
  block.target = target;
  // Both measured figures get the same value, so the expected text does not depend on which of
  // them the tile reads.
  block.pump_rate = applied;
  block.average_measured = applied;
  return block;
}

TEST_F(ProductTileTest, FanPressuresAreTheRawValuesOnTheirFullScale) {
  struct Case {
    const char* name;
    uint8_t bits;
    int units;
    int32_t planting_state;
    const char* first;
    const char* second;
    Pixel colour;
  };
  // The raw range 0 to 65535 spans 34.6 inH2O, or 8.6 kPa. The first fan's 32768 is half of it and
  // gives 17.3 inH2O or 4.3 kPa; the second fan's 65535 gives the full figure. Missing the second
  // feature bit, or planting data with nothing recorded, is enough to replace both pressures with
  // dashes.
  const Case cases[] = {
      {"valid", 0x3, 0, kReplayRecordFound, "17.3 inH2O", "34.6 inH2O", kGreenPixel},
      {"metric", 0x3, 1, kReplayRecordFound, "4.3kPa", "8.6kPa", kGreenPixel},
      {"not valid", 0x1, 0, kReplayRecordFound, "--", "--", kGreyPixel},
      {"stale planting data", 0x3, 0, kReplayNothingRecorded, "--", "--", kGreyPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_units(c.units);
    post_features(kBlowerFeature, c.bits);
    post_fan_pressures(32768, 65535);
    post_planting_data_state(c.planting_state);
    DashboardFlowReducerBlowerControl tile;
    place_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_EQ(text_of(tile.box(0)), "CCS");
    // One tile serves two displays. Boxes 1 and 2 hold the flow reducer's pressure and state,
    // boxes 3 and 4 the two fan pressures, and the pair not in use is hidden.
    EXPECT_TRUE(tile.box(1).hidden());
    EXPECT_TRUE(tile.box(2).hidden());
    EXPECT_EQ(shown(tile.box(3)), c.first);
    EXPECT_EQ(shown(tile.box(4)), c.second);
    EXPECT_EQ(paint_in_cell(tile, kSixTilesLayout, 6), kNeutralTileStatus);
    EXPECT_EQ(at_in(tile, 1, 1), status_pixel(kNeutralTileStatus));
    // One pixel is read for each fan, and both must have the case's single colour, because the two
    // pressures become valid or grey together.
    EXPECT_TRUE(near(at_in(tile, 22, 30), c.colour)) << at_in(tile, 22, 30);
    EXPECT_TRUE(near(at_in(tile, 22, 57), c.colour)) << at_in(tile, 22, 57);
  }
}

TEST_F(ProductTileTest, WithoutBlowerControlTheFanBoxesStayHidden) {
  // Pressures are posted but no feature is, so this shows that the figures alone do not bring the
  // boxes up.
  post_fan_pressures(32768, 65535);
  DashboardFlowReducerBlowerControl tile;
  place_in_cell(tile, kLargeTilesLayout, 6);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(tile.box(i).hidden()) << i;
  paint_in_cell(tile, kLargeTilesLayout, 6);
  // With the boxes hidden, a point in the figure area keeps the tile's own status colour.
  EXPECT_EQ(at_in(tile, 20, 35), status_pixel(kNeutralTileStatus));
  release_at(tile, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{114});
}

TEST_F(ProductTileTest, TheFlowReducerShowsItsPressureAndState) {
  struct Case {
    const char* name;
    uint8_t bits;
    int inhibited;
    int fault;
    int open;
    const char* pressure;
    const char* state;
    Pixel state_colour;
  };
  // The first four cases clear one flag at a time, from the strongest down: open hides fault and
  // inhibited, fault hides inhibited, and with no flag set the state is normal. Inhibited stays
  // green like normal, while open and fault are yellow.
  const Case cases[] = {
      {"open", 0x3, 1, 1, 1, "12.5 inH2O", "open", kYellowPixel},
      {"fault", 0x3, 1, 1, 0, "12.5 inH2O", "fault", kYellowPixel},
      {"inhibited", 0x3, 1, 0, 0, "12.5 inH2O", "inhibited", kGreenPixel},
      {"normal", 0x3, 0, 0, 0, "12.5 inH2O", "normal", kGreenPixel},
      {"not valid", 0x1, 0, 0, 0, "--", "", kGreyPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled by hand because post_features would send one of the two features as zero.
    system_info_data info{};
    info.feature_status[kFlowReducerFeature] = c.bits;
    info.feature_status[kBlowerFeature] = 0x3;  // the flow reducer wins
    post_info(info);
    post_flow_reducer(12.5f, c.inhibited, c.fault, c.open);
    DashboardFlowReducerBlowerControl tile;
    place_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_TRUE(tile.box(3).hidden());
    EXPECT_TRUE(tile.box(4).hidden());
    EXPECT_EQ(shown(tile.box(1)), c.pressure);
    EXPECT_EQ(shown(tile.box(2)), c.state);
    paint_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_TRUE(near(at_in(tile, 22, 57), c.state_colour)) << at_in(tile, 22, 57);
  }
}

TEST_F(ProductTileTest, ALiquidProductWithoutAUsableConfigurationShowsNoValidConfig) {
  struct Case {
    const char* name;
    PlanterConfig config;
    int product;
    std::vector<int> windows;  // a configured kDose HD still opens its control
  };
  // A running product with plain rates is posted in every case, so the missing figures can only
  // come from the configuration. Its rows are in no section, which is what makes the kDose HD case
  // unusable.
  const KDoseProductStatus hd_without_rows = active_product(0, 5.0f, 5.0f);
  const Case cases[] = {
      {"no products", products({}), 0, {}},
      {"index beyond the products", products({PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE}), 1, {}},
      {"disabled", products({PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED}), 0, {}},
      {"kDose HD without rows", products({PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD}), 0, {194}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_config(c.config);
    post_kdose(c.product, hd_without_rows);
    DashboardKDoseControl tile(c.product);
    place_in_cell(tile, kSixTilesLayout, 6);
    // The tile id is a base plus the product index from zero, while the title counts from one:
    // product index 1 is titled "Product 2". The title needs no configured product, as the index
    // beyond the list shows.
    EXPECT_EQ(tile.tile_id(), kKDoseControlTileId + static_cast<uint32_t>(c.product));
    EXPECT_EQ(text_of(tile.box(0)), "Product " + std::to_string(c.product + 1));
    EXPECT_EQ(shown(tile.box(1)), "No Valid");
    EXPECT_EQ(shown(tile.box(2)), "Config");
    paint_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_TRUE(near(at_in(tile, 22, 36), kGreyPixel)) << at_in(tile, 22, 36);
    release_at(tile, 400, 10);
    EXPECT_EQ(windows_.take_windows(), c.windows);
  }
}

TEST_F(ProductTileTest, ALiquidProductShowsItsRatesInTheColoursOfItsModeAndPumps) {
  struct Case {
    const char* name;
    PlanterConfig_Fertility_Product::ControlStyle style;
    KDoseProductStatus block;
    bool prescription;
    const char* target;
    Pixel target_colour;
    const char* applied;
    Pixel applied_colour;
  };
  const auto kdose = PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE;
  // Only the enabled flag is cleared and the module still runs, so that flag alone has to give
  // "Product Disabled". The Meridox case reuses this block and must still show its applied rate.
  KDoseProductStatus inactive = active_product(0, 5.0f, 4.5f);
  inactive.enabled = 0;
  // The product's rate and monitor flow states.
  KDoseProductStatus pump_alarm = active_product(0, 5.0f, 4.5f);
  // Rate state 1 with monitor state 6 is expected in red, 5 with 4 in red as well, and 4 with 1 in
  // yellow. These states colour the applied rate and leave the target green.
  pump_alarm.flow_state_rate = 1;
  pump_alarm.flow_state_monitor = 6;
  KDoseProductStatus pump_blinking_alarm = active_product(0, 5.0f, 4.5f);
  pump_blinking_alarm.flow_state_rate = 5;
  pump_blinking_alarm.flow_state_monitor = 4;
  KDoseProductStatus pump_alert = active_product(0, 5.0f, 4.5f);
  pump_alert.flow_state_rate = 4;
  pump_alert.flow_state_monitor = 1;
  // Rows 0 and 2 in a section, targets 6.
  KDoseProductStatus hd_rows = active_product(2, 5.0f, 4.5f);
  // The row targets of 6.0 differ from the product's own 5.0 on purpose: a kDose HD tile must show
  // 6.0 gal/ac. Row 1 between them is in no section, so its untouched target must not count as a
  // second rate.
  for (const int row : {0, 2}) {
    hd_rows.rows[static_cast<std::size_t>(row)].section = 0;
    hd_rows.rows[static_cast<std::size_t>(row)].vr_target = 6.0f;
  }
  KDoseProductStatus hd_multi = hd_rows;
  hd_multi.rows[2].vr_target = 7.0f;
  KDoseProductStatus hd_multi_manual = hd_multi;
  hd_multi_manual.vr_mode = 3;
  // The rate mode picks the target text: 1 gives "Rate Off", 4 "Dflt Rate", and 2 or 3 the figure.
  // When the field has a prescription for the product, mode 3 turns the target yellow and mode 2
  // keeps it green. Several row rates read "VR - Multi" in mode 2 and "Multi" in mode 3.
  const Case cases[] = {
      {"not active", kdose, inactive, false, "Product", kRedPixel, "Disabled", kRedPixel},
      {"rate off", kdose, active_product(1, 5.0f, 4.5f), false, "Rate Off", kRedPixel, "4.5 gal/ac", kGreenPixel},
      {"default rate", kdose, active_product(4, 5.0f, 4.5f), false, "Dflt Rate", kYellowPixel, "4.5 gal/ac",
       kGreenPixel},
      {"target", kdose, active_product(3, 5.0f, 4.5f), false, "5.0 gal/ac", kGreenPixel, "4.5 gal/ac", kGreenPixel},
      {"prescription not followed", kdose, active_product(3, 5.0f, 4.5f), true, "5.0 gal/ac", kYellowPixel,
       "4.5 gal/ac", kGreenPixel},
      {"prescription followed", kdose, active_product(2, 5.0f, 4.5f), true, "5.0 gal/ac", kGreenPixel, "4.5 gal/ac",
       kGreenPixel},
      {"pump alarm", kdose, pump_alarm, false, "5.0 gal/ac", kGreenPixel, "4.5 gal/ac", kRedPixel},
      {"pump alarm blinking", kdose, pump_blinking_alarm, false, "5.0 gal/ac", kGreenPixel, "4.5 gal/ac", kRedPixel},
      {"pump alert", kdose, pump_alert, false, "5.0 gal/ac", kGreenPixel, "4.5 gal/ac", kYellowPixel},
      {"kDose HD rows of one rate", PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD, hd_rows, false,
       "6.0 gal/ac", kGreenPixel, "4.5 gal/ac", kGreenPixel},
      {"kDose HD rows of several rates", PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD, hd_multi, false,
       "VR - Multi", kGreenPixel, "4.5 gal/ac", kGreenPixel},
      {"kDose HD, several rates, manual", PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD, hd_multi_manual,
       false, "Multi", kGreenPixel, "4.5 gal/ac", kGreenPixel},
      {"Meridox without a target", PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX, inactive, false, "Auto RxR",
       kGreenPixel, "4.5 gal/ac", kGreenPixel},
  };
  // The blinking alarm's expected red belongs to this blink phase. Asserting it first stops the
  // test here instead of letting that case fail on a colour.
  ASSERT_EQ(gui_data()->blink_phase_slow(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = products({c.style});
    // A blend name takes the place of the numbered title "Product 1".
    config.mutable_fertility()->mutable_product(0)->set_blend_name("Starter");
    post_config(config);
    post_kdose(0, c.block);
    if (c.prescription) {
      post_field_prescription(0);
    } else {
      // Replaces the field selected by an earlier case. Otherwise its prescription would still be
      // in force and could turn the target of the following cases yellow.
      post_field("Field");
    }
    DashboardKDoseControl tile(0);
    place_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_EQ(text_of(tile.box(0)), "Starter");
    EXPECT_EQ(shown(tile.box(1)), c.target);
    EXPECT_EQ(shown(tile.box(2)), c.applied);
    EXPECT_EQ(paint_in_cell(tile, kSixTilesLayout, 6), kNeutralTileStatus);
    EXPECT_EQ(at_in(tile, 19, 32), c.target_colour);
    EXPECT_EQ(at_in(tile, 19, 60), c.applied_colour);
  }
}

TEST_F(ProductTileTest, ALiquidProductsRatesInMetricUnitsAndItsControlScreen) {
  struct Case {
    PlanterConfig_Fertility_Product::ControlStyle style;
    int product;
    std::array<int, 3> request;
  };
  // Both kDose styles open window 194 and Meridox opens 195, with the product index as the first
  // parameter. Index 1 in two cases tells the index apart from a constant zero.
  const Case cases[] = {
      {PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE, 0, {194, 0, 0}},
      {PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD, 1, {194, 1, 0}},
      {PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX, 1, {195, 1, 0}},
  };
  post_units(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    // Two products of the same style are configured so that index 1 exists in the cases that use
    // it.
    post_config(products({c.style, c.style}));
    post_kdose(c.product, active_product(3, 5.0f, 4.5f));
    DashboardKDoseControl tile(c.product);
    place_in_cell(tile, kLargeTilesLayout, 6);
    // 5.0 and 4.5 gal/ac times about 9.354 give 46.8 and 42.1 L/ha. The kDose HD product here has
    // no rows in a section and so no rates to show; for Meridox only the request is checked.
    if (c.style == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE) {
      EXPECT_EQ(shown(tile.box(1)), "46.8 L/ha");
      EXPECT_EQ(shown(tile.box(2)), "42.1 L/ha");
    }
    release_at(tile, 400, 10);
    EXPECT_EQ(windows_.requests, (std::vector<std::array<int, 3>>{c.request}));
    // The recorder keeps adding requests, so the list is emptied for the next case, which again
    // expects exactly one.
    windows_.requests.clear();
  }
}

TEST_F(ProductTileTest, TheTankShowsTheSmallerOfItsVolumeAndTheMeasuredRemainder) {
  struct Case {
    const char* name;
    int units;
    float remaining;
    const char* value;
    int units_label;  // 3 gallons, 4 litres
  };
  // The tank holds 300 gallons. 350 remaining is cut to 300, or 1136 litres at about 3.785 litres
  // a gallon, and 120.4 is shown as 120. A negative remainder and a NaN both come out as 0; a NaN
  // compares false with everything, so limiting the value has to cover it explicitly.
  const Case cases[] = {
      {"more than the tank", 0, 350.0f, "300", 3},
      {"more than the tank, metric", 1, 350.0f, "1136", 4},
      {"less than the tank", 0, 120.4f, "120", 3},
      {"negative", 0, -5.0f, "0", 3},
      {"not a number", 0, std::numeric_limits<float>::quiet_NaN(), "0", 3},
  };
  post_config(products({PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_units(c.units);
    GuiTankLevelsRecord levels{};
    levels.remaining_gallons[0] = c.remaining;
    post_record(GUI_DATA_IN_TANK_LEVELS, levels);
    KDoseProductStatus block{};
    // The tank state is passed through as the tile's status, which painting returns and which
    // colours the background. The product is not enabled in this block, and the level is shown all
    // the same.
    block.tank_state = 4;
    post_kdose(0, block);
    DashboardKDoseTankLevel tile(0);
    place_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_EQ(tile.tile_id(), kKDoseTankLevelTileId);
    EXPECT_EQ(text_of(tile.box(0)), "Product 1");
    EXPECT_EQ(shown(tile.box(1)), c.value);
    EXPECT_TRUE(tile.box(2).hidden());
    EXPECT_FALSE(tile.box(c.units_label).hidden());
    // 7 minus the label's box number gives the other label: 3 for 4 and 4 for 3. Exactly one of
    // the two may be visible.
    EXPECT_TRUE(tile.box(7 - c.units_label).hidden());
    EXPECT_EQ(text_of(tile.box(c.units_label)), c.units_label == 3 ? "Gallons Remaining" : "Liters Remaining");
    EXPECT_EQ(paint_in_cell(tile, kSixTilesLayout, 6), 4);
    EXPECT_EQ(at_in(tile, 1, 1), status_pixel(4));
  }
}

TEST_F(ProductTileTest, ADisabledTankShowsOnlyThatItIsDisabled) {
  // No level or product status is posted, so the configuration alone has to decide that the second
  // product is disabled.
  post_config(products(
      {PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE, PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED}));
  DashboardKDoseTankLevel tile(1);
  place_in_cell(tile, kLargeTilesLayout, 7);
  EXPECT_EQ(tile.tile_id(), kKDoseTankLevelTileId + 1);
  EXPECT_FALSE(tile.box(2).hidden());
  EXPECT_EQ(text_of(tile.box(2)), "Product\nDisabled");
  for (const int i : {1, 3, 4}) EXPECT_TRUE(tile.box(i).hidden()) << i;
  release_at(tile, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{});
}

TEST_F(ProductTileTest, InsecticideShowsItsRateOrWhatStopsIt) {
  struct Case {
    const char* name;
    uint8_t present_bits;
    PlanterConfig_Insecticide::InsecticideSystem system;
    double section_cal_mass;
    uint8_t rate_mode;
    std::vector<float> rates;  // of the insecticide rows
    bool separate_prescription;
    int units;
    const char* text;
    Pixel colour;
  };
  const auto krotor = PlanterConfig_Insecticide::KROTOR_INSECTICIDE;
  // The first four cases each change one input of the "one row" case, so each stopping reason is
  // tested by itself. In metric units 3.0 lbs/acre times about 1.121 gives 3.4 kg/ha. A
  // prescription of its own turns the rate yellow unless the rate mode is 2.
  const Case cases[] = {
      {"no kRotor", 0, krotor, 1.0, 0, {3.0f}, false, 0, "No kRotor", kGreyPixel},
      {"not present", 1, PlanterConfig_Insecticide::NONE, 1.0, 0, {3.0f}, false, 0, "Not Present", kGreyPixel},
      {"no cal mass", 1, krotor, 0.0, 0, {3.0f}, false, 0, "Cal Mass", kRedPixel},
      {"rate off", 1, krotor, 1.0, 1, {3.0f}, false, 0, "Rate Off", kRedPixel},
      {"one row", 1, krotor, 1.0, 0, {3.0f}, false, 0, "3.0 lbs/acre", kGreenPixel},
      {"equal rates, metric", 1, krotor, 1.0, 0, {3.0f, 3.0f}, false, 1, "3.4 kg/ha", kGreenPixel},
      {"own prescription", 1, krotor, 1.0, 0, {3.0f}, true, 0, "3.0 lbs/acre", kYellowPixel},
      {"own prescription followed", 1, krotor, 1.0, 2, {3.0f}, true, 0, "3.0 lbs/acre", kGreenPixel},
      {"no insecticide row", 1, krotor, 1.0, 0, {}, false, 0, "unassigned", kGreenPixel},
      {"different rates", 1, krotor, 1.0, 0, {3.0f, 4.0f}, false, 0, "multiple", kGreenPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_units(c.units);
    post_features(kInsecticideFeature, c.present_bits);
    PlanterConfig config;
    config.mutable_insecticide()->set_enabled(true);
    config.mutable_insecticide()->set_insecticide_system(c.system);
    config.mutable_planter()->set_num_rows(4);
    auto* section = config.mutable_insecticide()->add_section();
    section->set_rows_active(PlanterConfig::ACTIVE_ROWS_ALL);
    // Called for its side effect: in protobuf, asking for the mutable message makes the section
    // have a product, even an empty one.
    section->mutable_product();
    section->add_rows_enabled(true);
    section->set_cal_mass(c.section_cal_mass);
    post_config(config);
    KRotorInsecticideStatus record{};
    record.vr_mode = c.rate_mode;
    for (std::size_t i = 0; i < c.rates.size(); ++i) {
      // The rates go to rows 0 and 2, leaving row 1 between them without a meter. The first row
      // has just the present flag and the second the active flag too, so being present must be
      // enough for a row to count.
      record.rows[i * 2].flags = i == 0 ? kInsecticideMeterPresent : kInsecticideMeterPresent | kInsecticideMeterActive;
      record.rows[i * 2].vr_target = c.rates[i];
    }
    // If this row counted, the single rate of 3.0 would turn into "multiple" and "unassigned" into
    // a rate of 9.0.
    record.rows[1].vr_target = 9.0f;  // no insecticide meter
    post_record(GUI_DATA_IN_KROTOR_INSECTICIDE_STATUS, record);
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_prescription_name("seed");
    // The insecticide has a prescription of its own only when its name differs from the seed
    // prescription's; the same name in both must not turn the rate yellow.
    selection.mutable_field()->set_insecticide_prescription_name(c.separate_prescription ? "insecticide" : "seed");
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    apply_waiting();
    DashboardInsecticide tile;
    place_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_EQ(text_of(tile.box(0)), "Insecticide");
    EXPECT_EQ(shown(tile.box(1)), "Enabled");
    EXPECT_EQ(shown(tile.box(2)), c.text);
    EXPECT_EQ(paint_in_cell(tile, kSixTilesLayout, 6), kNeutralTileStatus);
    EXPECT_EQ(at_in(tile, 19, 32), kGreenPixel);
    EXPECT_TRUE(near(at_in(tile, 19, 60), c.colour)) << at_in(tile, 19, 60);
  }
  // An empty configuration replaces the last case's, while the feature and the meter rows posted
  // there remain. "Disabled" therefore has to come from the configuration.
  PlanterConfig config;
  post_config(config);
  DashboardInsecticide tile;
  place_in_cell(tile, kLargeTilesLayout, 6);
  EXPECT_EQ(shown(tile.box(1)), "Disabled");
  paint_in_cell(tile, kLargeTilesLayout, 6);
  EXPECT_EQ(at_in(tile, 3, 32), kYellowPixel);
  release_at(tile, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{31});
}

// Laid out without a value, the unlabelled boxes show their no-value text;
// a size class the tables do not hold changes no box.
TEST(ProductTileLayoutTest, UnlabelledBoxesShowTheirNoValueTextAndOtherClassesPlaceNothing) {
  struct Case {
    const char* name;
    DashboardButton* tile;
    // Points at box 0 and is indexed up to count, which requires the tile to keep its boxes next
    // to each other in one array.
    TextBox* boxes;
    int count;
    const char* no_value;
  };
  DashboardInsecticide insecticide;
  DashboardFlowReducerBlowerControl flow_reducer;
  const Case cases[] = {
      {"insecticide", &insecticide, &insecticide.box(0), DashboardInsecticide::kBoxCount, ""},
      {"flow reducer", &flow_reducer, &flow_reducer.box(0), DashboardFlowReducerBlowerControl::kBoxCount, "--"},
  };
  const Rect wide{400, 100, 154, 84};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only layout runs here, with no GUI data and no update, so the texts read below are what the
    // layout itself puts in the boxes.
    c.tile->layout(kWideTileClass, wide);
    std::vector<Rect> placed;
    for (int i = 0; i < c.count; ++i) placed.push_back(c.boxes[i].rect());
    const std::string title = text_of(c.boxes[0]);
    for (int i = 1; i < c.count; ++i) EXPECT_EQ(text_of(c.boxes[i]), c.no_value) << i;
    for (const int size_class : {kLargeTileClass, 3, kSixTileClass, kBottomStripClass}) {
      SCOPED_TRACE(size_class);
      // This rectangle differs from the wide one in position and size, so a box laid out by
      // mistake would no longer match its recorded place.
      c.tile->layout(size_class, {10, 20, 184, 116});
      for (int i = 0; i < c.count; ++i) EXPECT_EQ(c.boxes[i].rect(), placed[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(text_of(c.boxes[0]), title);
    }
  }
}

}  // namespace
}  // namespace Gui::test
