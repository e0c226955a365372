// The labels and colours of seed hybrids, tanks and liquid products by drive
// system, hybrid mode and crop type; the hybrid names of a row; the control
// type of a row's liquid product.
#include "config/crops/hybrid_labels.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using Planter = PlanterConfig_Planter;
using VariableRate = PlanterConfig_VariableRate;
using Product = PlanterConfig_Fertility_Product;

enum class LabelsCrop { kCorn, kSeedCorn, kSweetCorn, kBeans, kNoCatalogueCrop };

// Makes a config with one crop and leaves the active index unset, which reads as 0, so that crop
// is the active one. For kNoCatalogueCrop the ryzel message stays absent and the crop has neither
// name nor type.
PlanterConfig labels_config(Planter::DriveSystem drive, VariableRate::KsortHybridMode mode, LabelsCrop crop) {
  PlanterConfig config;
  config.mutable_planter()->set_drive_system(drive);
  config.mutable_variable_rate()->set_ksort_hybrid_mode(mode);
  PlanterConfig_Crop* added = config.add_crop();
  switch (crop) {
    case LabelsCrop::kCorn:
      added->mutable_ryzel()->set_name("Corn");
      added->mutable_ryzel()->set_type(RyzelCrop::TYPE_CORN);
      break;
    case LabelsCrop::kSeedCorn:
      added->mutable_ryzel()->set_name("Seed Corn");
      added->mutable_ryzel()->set_type(RyzelCrop::TYPE_SEED_CORN);
      break;
    case LabelsCrop::kSweetCorn:
      added->mutable_ryzel()->set_name("Sweet Corn");
      added->mutable_ryzel()->set_type(RyzelCrop::TYPE_SWEET_CORN);
      break;
    case LabelsCrop::kBeans:
      added->mutable_ryzel()->set_name("Soybeans");
      added->mutable_ryzel()->set_type(RyzelCrop::TYPE_BEANS);
      break;
    case LabelsCrop::kNoCatalogueCrop:
      break;
  }
  return config;
}

// Adds a hybrid to the active crop; with slot it fills the next slot.
// A negative tank leaves active_tank absent.
void labels_add_hybrid(PlanterConfig& config, const char* name, int tank, std::initializer_list<int> rows,
                       bool slot = true) {
  PlanterConfig_Crop* crop = config.mutable_crop(0);
  PlanterConfig_Crop_SeedHybrid* hybrid = crop->add_seed_hybrid();
  hybrid->mutable_ryzel()->set_name(name);
  if (tank >= 0) hybrid->set_active_tank(static_cast<uint32_t>(tank));
  int last = -1;
  for (int row : rows) last = std::max(last, row);
  // row_active is a list of flags by row, as long as the highest row needs: {5} gives five times
  // false and then true. A row past the end has no entry, and an empty list of rows adds none.
  for (int row = 0; row <= last; ++row) hybrid->add_row_active(std::find(rows.begin(), rows.end(), row) != rows.end());
  // A slot holds the hybrid's position in seed_hybrid, so slots fill in the order of the calls,
  // and a hybrid added with slot false takes a position but no slot.
  if (slot) crop->add_seed_active_index(crop->seed_hybrid_size() - 1);
}

// Runs fill on a new GString that begins with initial and returns what it holds afterwards.
// Starting from "old" lets a case tell text left alone from text cleared or replaced. The content
// is copied out before g_string_free releases it.
template <typename Fill>
std::string labels_text(const char* initial, Fill fill) {
  GString* text = g_string_new(initial);
  fill(text);
  std::string result = text->str;
  g_string_free(text, TRUE);
  return result;
}

// Both label functions run on the same inputs. The crop label is the crop name, a space and the
// slot label, so a crop without a name gives " Variety A" with its leading space. An index without
// a label leaves both texts as they were.
TEST(HybridLabelsTest, SlotLabelsFollowDriveModeAndCrop) {
  struct Case {
    Planter::DriveSystem drive;
    VariableRate::KsortHybridMode mode;
    LabelsCrop crop;
    int index;
    const char* label;       // "old" is the unchanged text
    const char* crop_label;  // led by the crop name
  };
  constexpr auto kOther = Planter::DRIVE_SYSTEM_OTHER;
  constexpr auto kKrotor = Planter::DRIVE_SYSTEM_KROTOR;
  constexpr auto kKsort = Planter::DRIVE_SYSTEM_KSORT;
  constexpr auto kWprism = Planter::DRIVE_SYSTEM_WPRISM;
  constexpr auto kSingle = VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
  constexpr auto kDual = VariableRate::VR_KSORT_HYBRID_MODE_DUAL;
  constexpr auto kAdvanced = VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED;
  // Letters run from A at index 0 to D at 3, so 4 and -1 are the nearest indexes outside; the
  // tanks stop at 1. KSORT and WPRISM count as two-tank drives, KROTOR does not. The three corn
  // types give "Hybrid", beans and a crop without a type "Variety".
  const Case cases[] = {
      // Not a two-tank drive: slot letters whatever the mode.
      {kOther, kDual, LabelsCrop::kCorn, 0, "Hybrid A", "Corn Hybrid A"},
      {kOther, kSingle, LabelsCrop::kCorn, 3, "Hybrid D", "Corn Hybrid D"},
      {kKrotor, kDual, LabelsCrop::kBeans, 1, "Variety B", "Soybeans Variety B"},
      {kKrotor, kSingle, LabelsCrop::kSeedCorn, 2, "Hybrid C", "Seed Corn Hybrid C"},
      {kOther, kDual, LabelsCrop::kSweetCorn, 1, "Hybrid B", "Sweet Corn Hybrid B"},
      {kOther, kDual, LabelsCrop::kNoCatalogueCrop, 0, "Variety A", " Variety A"},
      {kOther, kDual, LabelsCrop::kCorn, 4, "old", "old"},
      {kOther, kDual, LabelsCrop::kCorn, -1, "old", "old"},
      // Two-tank drive, advanced mode: slot letters.
      {kKsort, kAdvanced, LabelsCrop::kCorn, 2, "Hybrid C", "Corn Hybrid C"},
      {kWprism, kAdvanced, LabelsCrop::kBeans, 4, "old", "old"},
      // Dual mode: the tanks.
      {kKsort, kDual, LabelsCrop::kCorn, 0, "Tank Orange Hybrid", "Corn Tank Orange Hybrid"},
      {kKsort, kDual, LabelsCrop::kCorn, 1, "Tank Blue Hybrid", "Corn Tank Blue Hybrid"},
      {kWprism, kDual, LabelsCrop::kBeans, 1, "Tank Blue Variety", "Soybeans Tank Blue Variety"},
      {kKsort, kDual, LabelsCrop::kCorn, 2, "old", "old"},
      {kKsort, kDual, LabelsCrop::kCorn, -1, "old", "old"},
      // Single mode: one label whatever the index.
      {kKsort, kSingle, LabelsCrop::kCorn, 7, "Hybrid", "Corn Hybrid"},
      {kWprism, kSingle, LabelsCrop::kBeans, 0, "Variety", "Soybeans Variety"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drive " << c.drive << " mode " << c.mode << " crop " << static_cast<int>(c.crop)
                                    << " index " << c.index);
    const PlanterConfig config = labels_config(c.drive, c.mode, c.crop);
    EXPECT_EQ(labels_text("old", [&](GString* t) { hybrid_slot_label(t, config, c.index); }), c.label);
    EXPECT_EQ(labels_text("old", [&](GString* t) { crop_hybrid_slot_label(t, config, c.index); }), c.crop_label);
  }
}

TEST(HybridLabelsTest, TheActiveCropDecidesHybridOrVariety) {
  PlanterConfig config =
      labels_config(Planter::DRIVE_SYSTEM_OTHER, VariableRate::VR_KSORT_HYBRID_MODE_DUAL, LabelsCrop::kBeans);
  // The second crop becomes active only when the index is set to 1; until then the beans at
  // position 0 decide.
  config.add_crop()->mutable_ryzel()->set_type(RyzelCrop::TYPE_CORN);
  EXPECT_FALSE(crop_seed_is_hybrid(config));
  config.set_crop_active_index(1);
  EXPECT_TRUE(crop_seed_is_hybrid(config));
  EXPECT_EQ(labels_text("", [&](GString* t) { hybrid_slot_label(t, config, 0); }), "Hybrid A");
  // An active index past the list reads the default crop: no catalogue crop.
  config.set_crop_active_index(2);
  EXPECT_FALSE(crop_seed_is_hybrid(config));
}

// Slots: Alpha (tank 0, row 5), Bravo (tank 0, rows 5 and 6), an unnamed
// hybrid (tank 0, row 5), Delta (tank 1, row 54 only); Echo (tank 0, every
// row) is in no slot.
PlanterConfig labels_row_config(VariableRate::KsortHybridMode mode, uint32_t num_rows) {
  // Echo is added first and without a slot, so it takes hybrid position 0 and the slots hold 1, 2,
  // 3 and 4. A reader that mixed up slots and positions would show Echo or shift the names.
  PlanterConfig config = labels_config(Planter::DRIVE_SYSTEM_KSORT, mode, LabelsCrop::kCorn);
  config.mutable_planter()->set_num_rows(num_rows);
  labels_add_hybrid(config, "Echo", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}, false);
  labels_add_hybrid(config, "Alpha", 0, {5});
  labels_add_hybrid(config, "Bravo", 0, {5, 6});
  // Has the same tank and rows as Bravo but no name: it must add neither a name nor a second
  // separator.
  labels_add_hybrid(config, "", 0, {5, 6});
  labels_add_hybrid(config, "Delta", 1, {54});
  return config;
}

// Named hybrids of the tank that are active in the row are joined by " / " in slot order. No match
// gives an empty text, whereas a slot label without a match leaves "old" in place.
TEST(HybridLabelsTest, HybridNamesOfARowAndTank) {
  struct Case {
    VariableRate::KsortHybridMode mode;
    uint32_t num_rows;
    int row;
    int tank;
    const char* names;
  };
  constexpr auto kSingle = VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
  constexpr auto kDual = VariableRate::VR_KSORT_HYBRID_MODE_DUAL;
  // A row below 0 or from 54 on stands for any row. The rows looked at are then those below the
  // smaller of num_rows and 54: with 6 rows, row 5 is reached and gives "Alpha / Bravo"; with 5
  // rows only 0 to 4 are, and nothing is found. With 60 rows Delta, active only in row 54, is
  // still not reached. Bravo, active in rows 5 and 6, is named once.
  const Case cases[] = {
      {kDual, 8, 5, 0, "Alpha / Bravo"},
      {kDual, 8, 6, 0, "Bravo"},
      {kDual, 8, 6, 1, ""},
      {kDual, 8, 0, 0, ""},
      {kDual, 60, 53, 1, ""},  // past Delta's row list
      {kDual, 8, 5, 2, ""},
      {kDual, 8, 5, -1, ""},
      // Any row: rows below both the row count and 54.
      {kDual, 8, -1, 0, "Alpha / Bravo"},
      {kDual, 6, INT_MIN, 0, "Alpha / Bravo"},
      {kDual, 6, 54, 0, "Alpha / Bravo"},
      {kDual, 5, -1, 0, ""},
      {kDual, 60, INT_MAX, 1, ""},
      // Single mode reads tank 0 for any tank.
      {kSingle, 8, 5, 1, "Alpha / Bravo"},
      {kSingle, 8, 6, 7, "Bravo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " rows " << c.num_rows << " row " << c.row << " tank "
                                    << c.tank);
    const PlanterConfig config = labels_row_config(c.mode, c.num_rows);
    EXPECT_EQ(labels_text("old", [&](GString* t) { hybrid_name_for_row(t, config, c.row, c.tank); }), c.names);
  }
}

// Whether active_tank is present has to be asked first. An unset number without a declared default
// reads as 0, which would list "No Tank" under tank 0.
TEST(HybridLabelsTest, AHybridCountsOnlyWithItsTankSet) {
  PlanterConfig config =
      labels_config(Planter::DRIVE_SYSTEM_KSORT, VariableRate::VR_KSORT_HYBRID_MODE_DUAL, LabelsCrop::kCorn);
  labels_add_hybrid(config, "No Tank", -1, {2});
  labels_add_hybrid(config, "Tank Zero", 0, {2});
  EXPECT_EQ(labels_text("", [&](GString* t) { hybrid_name_for_row(t, config, 2, 0); }), "Tank Zero");
}

// The names of the row's hybrids come first and the tank's own name is the fallback. In the named
// config tank 1 has no hybrid in row 6, so "Blue" is given; a tank other than 0 or 1 is "Unknown".
TEST(HybridLabelsTest, WithoutHybridNamesTheTankIsNamed) {
  const PlanterConfig empty =
      labels_config(Planter::DRIVE_SYSTEM_KSORT, VariableRate::VR_KSORT_HYBRID_MODE_DUAL, LabelsCrop::kCorn);
  const PlanterConfig named = labels_row_config(VariableRate::VR_KSORT_HYBRID_MODE_DUAL, 8);
  struct Case {
    const PlanterConfig* config;
    int row;
    int tank;
    const char* text;
  };
  const Case cases[] = {
      {&empty, 5, 0, "Orange"},        {&empty, 5, 1, "Blue"}, {&empty, 5, 2, "Unknown"},
      {&named, 5, 0, "Alpha / Bravo"}, {&named, 6, 1, "Blue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " tank " << c.tank);
    EXPECT_EQ(labels_text("old", [&](GString* t) { hybrid_name_for_row_or_tank(t, *c.config, c.row, c.tank); }),
              c.text);
  }
}

constexpr RgbColor kLabelsGrey{0.5, 0.5, 0.5};
constexpr LabelColors kLabelsAllGrey{kLabelsGrey, kLabelsGrey, kLabelsGrey, kLabelsGrey};

// Builds the entry expected for a valid index: grey in the third place and the background again in
// the fourth.
LabelColors labels_colors(RgbColor text, RgbColor background) { return {text, background, kLabelsGrey, background}; }

TEST(HybridLabelsTest, ColourTables) {
  const RgbColor black{0, 0, 0};
  const RgbColor white{1, 1, 1};
  const RgbColor orange{0.8823, 0.4235, 0.0392};
  const RgbColor blue{0.0, 0.4392, 0.7529};
  struct Case {
    const char* table;
    LabelColors (*colors)(int);
    int index;
    LabelColors expected;
  };
  // The slot table has four entries, the tank and product tables two each; an index outside them
  // gives all grey. Products 0 and 1 have the same backgrounds as slots 0 and 1, but white text in
  // place of black.
  const Case cases[] = {
      {"slot", hybrid_slot_table_colors, 0, labels_colors(black, {1, 0, 1})},
      {"slot", hybrid_slot_table_colors, 1, labels_colors(black, {0, 1, 1})},
      {"slot", hybrid_slot_table_colors, 2, labels_colors(black, {0, 1, 0})},
      {"slot", hybrid_slot_table_colors, 3, labels_colors(black, {1, 1, 0})},
      {"slot", hybrid_slot_table_colors, 4, kLabelsAllGrey},
      {"slot", hybrid_slot_table_colors, -1, kLabelsAllGrey},
      {"tank", tank_colors, 0, labels_colors(white, orange)},
      {"tank", tank_colors, 1, labels_colors(white, blue)},
      {"tank", tank_colors, 2, kLabelsAllGrey},
      {"tank", tank_colors, -1, kLabelsAllGrey},
      {"product", product_colors, 0, labels_colors(white, {1, 0, 1})},
      {"product", product_colors, 1, labels_colors(white, {0, 1, 1})},
      {"product", product_colors, 2, kLabelsAllGrey},
      {"product", product_colors, INT_MIN, kLabelsAllGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << " " << c.index);
    EXPECT_EQ(c.colors(c.index), c.expected);
  }
}

TEST(HybridLabelsTest, SlotColoursBecomeTankColoursWhereTanksAreLabelled) {
  struct Case {
    Planter::DriveSystem drive;
    VariableRate::KsortHybridMode mode;
    int index;
    LabelColors expected;
  };
  // The expected colours come from the tables tested above, so only the choice of table is tested
  // here. Tank colours go with two-tank drives outside advanced mode. In single mode the colour
  // still depends on the index though the label does not: index 2 is labelled "Hybrid" but is
  // grey.
  const Case cases[] = {
      {Planter::DRIVE_SYSTEM_OTHER, VariableRate::VR_KSORT_HYBRID_MODE_DUAL, 2, hybrid_slot_table_colors(2)},
      {Planter::DRIVE_SYSTEM_KSORT, VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED, 3, hybrid_slot_table_colors(3)},
      {Planter::DRIVE_SYSTEM_KSORT, VariableRate::VR_KSORT_HYBRID_MODE_DUAL, 1, tank_colors(1)},
      {Planter::DRIVE_SYSTEM_WPRISM, VariableRate::VR_KSORT_HYBRID_MODE_SINGLE, 0, tank_colors(0)},
      {Planter::DRIVE_SYSTEM_KSORT, VariableRate::VR_KSORT_HYBRID_MODE_SINGLE, 2, kLabelsAllGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drive " << c.drive << " mode " << c.mode << " index " << c.index);
    const PlanterConfig config = labels_config(c.drive, c.mode, LabelsCrop::kCorn);
    EXPECT_EQ(hybrid_slot_colors(config, c.index), c.expected);
  }
}

// Two products: "UAN 28" (kDose) and one without a blend name (Disabled).
PlanterConfig labels_product_config() {
  PlanterConfig config;
  Product* first = config.mutable_fertility()->add_product();
  first->set_blend_name("UAN 28");
  first->set_control_style(Product::CONTROL_STYLE_KDOSE);
  // Nothing is set here, so the name reads as empty and the control style as its default, which is
  // named Disabled.
  config.mutable_fertility()->add_product();
  return config;
}

TEST(HybridLabelsTest, ProductNamesAndControlTypes) {
  const PlanterConfig config = labels_product_config();
  struct Case {
    const char* what;
    void (*put)(GString*, const PlanterConfig&, int, bool);
    int product;
    bool append;
    const char* initial;
    const char* expected;
  };
  // The two functions treat an index outside the list differently: the name leaves the text alone,
  // with or without append, while the type writes "kDose HD". A product that exists without a name
  // clears the text.
  const Case cases[] = {
      {"name", fertility_product_name, 0, false, "old", "UAN 28"},
      {"name", fertility_product_name, 0, true, "1: ", "1: UAN 28"},
      {"name", fertility_product_name, 1, false, "old", ""},
      {"name", fertility_product_name, 2, false, "old", "old"},
      {"name", fertility_product_name, -1, true, "old", "old"},
      {"type", fertility_product_type_name, 0, false, "old", "kDose"},
      {"type", fertility_product_type_name, 0, true, "1: ", "1: kDose"},
      {"type", fertility_product_type_name, 1, false, "old", "Disabled"},
      {"type", fertility_product_type_name, 2, false, "old", "kDose HD"},
      {"type", fertility_product_type_name, -1, false, "old", "kDose HD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " " << c.product << " append " << c.append);
    EXPECT_EQ(labels_text(c.initial, [&](GString* t) { c.put(t, config, c.product, c.append); }), c.expected);
  }
}

// A product in the list without a name is numbered from 1, so index 1 gives "Product 2". For an
// index past the list the number is written only with always; otherwise the text stays as it was.
// INT_MAX gives 2147483647, as one more would not fit an int.
TEST(HybridLabelsTest, ProductLabelNumbersProductsWithoutName) {
  const PlanterConfig config = labels_product_config();
  struct Case {
    int product;
    bool append;
    bool always;
    const char* initial;
    const char* expected;
  };
  const Case cases[] = {
      {0, false, false, "old", "UAN 28"},
      {0, true, false, "1: ", "1: UAN 28"},
      {1, false, false, "old", "Product 2"},
      {1, true, false, "2: ", "2: Product 2"},
      {3, false, false, "", ""},
      {3, false, true, "", "Product 4"},
      {3, false, false, "old", "old"},
      {3, true, true, "4: ", "4: Product 4"},
      {INT_MAX, false, true, "", "Product 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.product << " append " << c.append << " always " << c.always);
    EXPECT_EQ(labels_text(c.initial, [&](GString* t) { product_label(t, config, c.product, c.append, c.always); }),
              c.expected);
  }
}

TEST(HybridLabelsTest, RowLiquidControlType) {
  // Row 3 is the kDose row and wins over its own kDose HD entry, for both products. Row 4 leads
  // through flow_module_of_row to module 7, whose type 6 gives Meridox; row 5 leads to module 53
  // with type 9, also Meridox; row 6 to module 9 with type 5, which gives Disabled.
  RowLiquidControlTable table;
  table.kdose_row = 3;
  table.kdose_hd_entries[0][1][0] = 1;
  table.kdose_hd_entries[0][3][0] = 1;   // the kDose row comes first
  table.kdose_hd_entries[0][54][0] = 1;  // the last row of the table
  table.kdose_hd_entries[1][2][0] = 7;
  table.kdose_hd_entries[0][8] = {0, 1, 1, 1, 1, 1, 1, 1};  // first byte 0: not set
  table.flow_module_of_row[4] = 7;
  table.flow_module_type[7] = 6;
  table.flow_module_of_row[5] = 53;
  table.flow_module_type[53] = 9;
  table.flow_module_of_row[6] = 9;
  table.flow_module_type[9] = 5;
  // Module 53 above is the last one, so 54 and 255 must be turned away before they serve as an
  // index into flow_module_type.
  table.flow_module_of_row[7] = 54;  // no such module
  table.flow_module_of_row[9] = 255;
  struct Case {
    int product;
    int row;
    const char* name;
  };
  // A kDose HD entry belongs to product 0 or 1, so product 2 in row 1 and INT_MAX in row 2 give
  // Disabled. The flow module belongs to the row whatever the product, which is why product -1 in
  // row 4 still gives Meridox. Rows run from 0 to 54; 55 and -1 are the nearest outside.
  const Case cases[] = {
      {0, 3, "kDose"},     {1, 3, "kDose"},    {0, 1, "kDose HD"},       {1, 1, "Disabled"},  {1, 2, "kDose HD"},
      {0, 54, "kDose HD"}, {0, 8, "Disabled"}, {0, 4, "Meridox"},        {1, 5, "Meridox"},   {0, 6, "Disabled"},
      {0, 7, "Disabled"},  {0, 9, "Disabled"}, {0, 55, "Disabled"},      {0, -1, "Disabled"}, {0, INT_MIN, "Disabled"},
      {2, 1, "Disabled"},  {-1, 4, "Meridox"}, {INT_MAX, 2, "Disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "product " << c.product << " row " << c.row);
    EXPECT_EQ(labels_text("old", [&](GString* t) { row_liquid_control_name(t, table, c.product, c.row, false); }),
              c.name);
  }
  EXPECT_EQ(labels_text("Row 5: ", [&](GString* t) { row_liquid_control_name(t, table, 0, 4, true); }),
            "Row 5: Meridox");
}

// There is no value to compare: the calls must simply return. The first four would give text with
// this config, so it is the null pointer that keeps them from writing.
TEST(HybridLabelsTest, ANullTextReceivesNothing) {
  const PlanterConfig config = labels_row_config(VariableRate::VR_KSORT_HYBRID_MODE_DUAL, 8);
  hybrid_slot_label(nullptr, config, 0);
  crop_hybrid_slot_label(nullptr, config, 0);
  hybrid_name_for_row(nullptr, config, 5, 0);
  hybrid_name_for_row_or_tank(nullptr, config, 5, 0);
  fertility_product_name(nullptr, config, 0, false);
  product_label(nullptr, config, 0, false, true);
  fertility_product_type_name(nullptr, config, 0, false);
  row_liquid_control_name(nullptr, RowLiquidControlTable{}, 0, 0, false);
}

}  // namespace
}  // namespace veltrin::config
