// The display-name tables: each checked against its protobuf enumeration,
// and the lookups in both directions on the cases that matter to readers of
// configuration texts.
#include "config/text/enum_names/enum_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

namespace gp = google::protobuf;

// Finds an enumeration by its full protobuf name among the types compiled into the program. The
// result is null for a name that is not there, so callers must check it before use.
const gp::EnumDescriptor* enum_named(const char* full_name) {
  // Touching the generated descriptors registers both schema files.
  (void)PlanterConfig::descriptor();
  (void)protobuf::FieldConfig::descriptor();
  return gp::DescriptorPool::generated_pool()->FindEnumTypeByName(full_name);
}

// A std::string must not be built from a null pointer, so a missing text becomes "(null)" and the
// comparison fails with something readable.
std::string text_of(const TextSpec& name) { return name.message_id != nullptr ? name.message_id : "(null)"; }

// Completeness follows from three checks together: the values strictly ascend, each one exists in
// the enumeration, and there are as many entries as the enumeration has values. So none can be
// missing, and a value newly added to the schema fails here until its tables name it.
TEST(EnumNamesTest, EveryTableNamesEachValueOfItsEnumerationOnceAndReadsItBack) {
  const auto tables = enum_name_tables();
  EXPECT_EQ(tables.size(), 89u);
  // Tables are told apart by address, because one enumeration may rightly have several tables, for
  // instance one for files and one for a screen.
  std::set<const EnumNameMap*> maps;
  for (const EnumNameTable& table : tables) {
    SCOPED_TRACE(table.enumeration);
    EXPECT_TRUE(maps.insert(table.map).second) << "listed twice";
    const gp::EnumDescriptor* type = enum_named(table.enumeration);
    ASSERT_NE(type, nullptr);
    const auto entries = table.map->entries();
    std::set<std::string_view> texts;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const EnumName& entry = entries[i];
      SCOPED_TRACE(entry.value);
      if (i > 0) {
        // Strictly less, so a value listed twice fails as well as one out of order.
        EXPECT_LT(entries[i - 1].value, entry.value) << "values must ascend";
      }
      EXPECT_NE(type->FindValueByNumber(entry.value), nullptr) << "not a value of the enumeration";
      ASSERT_NE(entry.text, nullptr);
      EXPECT_FALSE(std::string_view(entry.text).empty());
      // The unknown text is what name() returns for a value without an entry. An entry using it
      // could not be told from a missing one.
      EXPECT_NE(std::string_view(entry.text), kUnknownName);
      // Two values with one text could not both be read back, since a lookup by text gives a
      // single value.
      EXPECT_TRUE(texts.insert(entry.text).second) << "text twice: " << entry.text;
      const TextSpec name = table.map->name(entry.value);
      EXPECT_EQ(text_of(name), entry.text);
      // Count 0 and no plural form mark the name as a plain text that does not vary with a number.
      EXPECT_EQ(name.count, 0);
      EXPECT_EQ(name.plural_id, nullptr);
      // Starts from a number unlikely to be an entry, so a lookup that reports success without
      // storing anything is noticed.
      int32_t back = -99;
      EXPECT_TRUE(table.map->value_of(entry.text, &back));
      EXPECT_EQ(back, entry.value);
    }
    // Every value of the enumeration has a name.
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(type->value_count()));
  }
}

TEST(EnumNamesTest, EachEnumerationHasExactlyOneFileTableWhoseTextsFitOnOneLine) {
  std::set<std::string> with_file_table;
  for (const EnumNameTable& table : enum_name_tables()) {
    // Tables with other uses are skipped here, since their texts are not bound by the rules of the
    // file format.
    if (table.use != NameUse::kFile) continue;
    SCOPED_TRACE(table.enumeration);
    EXPECT_TRUE(with_file_table.insert(table.enumeration).second) << "two file tables";
    const std::string_view enumeration = table.enumeration;
    // No key of the configuration text stores the two liquid actions; their
    // texts keep the line breaks of the buttons that show them.
    const bool line_breaks_allowed = enumeration.ends_with("LiquidRowFailureAction") ||
                                     enumeration.ends_with("LiquidTankAction");
    for (const EnumName& entry : table.map->entries()) {
      const std::string_view text = entry.text;
      // Holds for the two liquid actions too: a tab inside a text would split its cell in a
      // tab-separated row and throw off the cell count.
      EXPECT_EQ(text.find('\t'), std::string_view::npos) << text;
      if (!line_breaks_allowed) {
        // The text formats are read line by line, so a line break inside a name would cut the
        // value in two.
        EXPECT_EQ(text.find_first_of("\r\n"), std::string_view::npos) << text;
      }
    }
  }
  // Needs the complete set from the first pass, because a screen table may be listed ahead of the
  // file table of the same enumeration.
  for (const EnumNameTable& table : enum_name_tables()) {
    EXPECT_EQ(with_file_table.count(table.enumeration), 1u) << table.enumeration << " has no file table";
  }
}

// A value is not a position in its table. The field VR modes, for example, have no name for 0 or 1
// and start with "Auto" at 2. Comparing with the generated constants catches a table that was
// numbered by counting its rows.
TEST(EnumNamesTest, ValuesOfNumberingsWithGapsKeepTheirOwnNumbers) {
  const struct {
    const EnumNameMap* map;
    const char* text;
    int32_t value;
  } cases[] = {
      {&planter_make_names, "Custom", PlanterConfig_Planter::PLANTER_MAKE_CUSTOM},
      {&planter_make_names, "White 9000", PlanterConfig_Planter::PLANTER_MAKE_WHITE_9000},
      {&kLoadSensorTypeNames, "Case IH 2100 Load Sensor", PlanterConfig_DownForce::SENSOR_TYPE_CNH_2100_LOAD_SENSOR},
      {&kLoadSensorTypeNames, "Deere Tessik Pin", PlanterConfig_DownForce::SENSOR_TYPE_DEERE_TESSIK_PIN},
      {&kDriveSystemNames, "wPrism", PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM},
      {&kDriveSystemNames, "Other", PlanterConfig_Planter::DRIVE_SYSTEM_OTHER},
      {&product_pressure_sensor_type_names, "Custom", PlanterConfig_Fertility_Product::PRESSURE_SENSOR_TYPE_CUSTOM},
      {&product_swath_control_style_names, "Disabled", PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_DISABLED},
      {&kFieldVrModeNames, "Manual", protobuf::FieldConfig_Planter::VR_MODE_MANUAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t value = -1;
    EXPECT_TRUE(c.map->value_of(c.text, &value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(text_of(c.map->name(c.value)), c.text);
  }
}

TEST(EnumNamesTest, ATextMatchesOnlyByteForByte) {
  // The near misses differ in case, in outer or doubled spaces, or by a missing letter. "1" fails
  // although it is the number of John Deere, so numbers are not taken for names, and "Unknown"
  // fails although name() can return it.
  const char* const misses[] = {"john deere", "JOHN DEERE", "John Deere ", " John Deere", "John  Deere",
                                "John Deer",  "",           "Unknown",     "1"};
  for (const char* text : misses) {
    SCOPED_TRACE(text);
    int32_t value = 42;
    EXPECT_FALSE(planter_make_names.value_of(text, &value));
    EXPECT_EQ(value, 42) << "a failed lookup must leave the value alone";
  }
  int32_t value = -1;
  EXPECT_TRUE(planter_make_names.value_of("John Deere", &value));
  EXPECT_EQ(value, 1);
}

// Name and lookup are not symmetrical here: a value without an entry becomes "Unknown" on the way
// out, and that text is refused on the way in. A field written that way therefore keeps the value
// it had before reading.
TEST(EnumNamesTest, AValueWithoutAnEntryIsUnknownAndNeverReadsBack) {
  const struct {
    const EnumNameMap* map;
    int32_t value;
  } cases[] = {
      {&kFieldVrModeNames, 0}, {&kFieldVrModeNames, 1},
      {&kFieldVrModeNames, 4}, {&product_pressure_sensor_type_names, 2},
      {&kActiveRowsNames, -1}, {&kActiveRowsNames, 7},
      {&kClutchTypeNames, 13}, {&kCheckStripStatusNames, 5},
      {&hitch_mode_names, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const TextSpec name = c.map->name(c.value);
    EXPECT_EQ(text_of(name), "Unknown");
    EXPECT_EQ(name.count, 0);
    EXPECT_EQ(name.plural_id, nullptr);
    int32_t value = 7;
    EXPECT_FALSE(c.map->value_of(text_of(name), &value));
    EXPECT_EQ(value, 7);
  }
  EXPECT_EQ(text_of(kFieldVrModeNames.name(2)), "Auto");
}

// One word can stand for opposite numbers: "Enabled" is 0 for the GPS correction mode and 1 for
// the serial drive state. A reader must use the table of the field at hand, as a single list of
// texts for all fields would turn some settings round.
TEST(EnumNamesTest, SharedTextsResolveInTheTableOfTheFieldBeingRead) {
  const struct {
    const EnumNameMap* map;
    const char* text;
    int32_t value;
  } cases[] = {
      {&kGpsCorrectionModeNames, "Enabled", 0}, {&kGpsCorrectionModeNames, "Disabled", 1},
      {&kSerialDriveStateNames, "Enabled", 1},  {&kSerialDriveStateNames, "Disabled", 0},
      {&kActiveRowsNames, "None", 5},           {&kPopulationAssignedRowsNames, "None", 1},
      {&seed_hybrid_rows_names, "None", 0},     {&seed_hybrid_rows_names, "All", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t value = -1;
    EXPECT_TRUE(c.map->value_of(c.text, &value));
    EXPECT_EQ(value, c.value);
  }
}

TEST(EnumNamesTest, OlderWordingIsReadButTheFileTableIsWritten) {
  const struct {
    // Holds the reading function itself, so that both readers share one list of cases.
    bool (*read)(std::string_view, int32_t*);
    const char* text;
    bool found;
    int32_t value;
  } cases[] = {
      {row_monitor_module_from_name, "Meridox_1", true, 1},
      {row_monitor_module_from_name, "First", true, 1},
      {row_monitor_module_from_name, "Meridox_2", true, 2},
      {row_monitor_module_from_name, "Second", true, 2},
      {row_monitor_module_from_name, "None", true, 0},
      {row_monitor_module_from_name, "first", false, -1},
      {flow_measurement_source_from_name, "kDose_HD", true, 0},
      {flow_measurement_source_from_name, "kDose HD", true, 0},
      {flow_measurement_source_from_name, "Second\nMeridox", true, 2},
      {flow_measurement_source_from_name, "Meridox_2", true, 2},
      {flow_measurement_source_from_name, "Second Meridox", false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t value = -1;
    EXPECT_EQ(c.read(c.text, &value), c.found);
    // The cases that are not found expect -1, the starting value, which also proves that a miss
    // stores nothing.
    EXPECT_EQ(value, c.value);
  }
  // Value 1 is shown as "First" on the row monitor screen, while the flow measurement table gives
  // "Meridox_1". The reading functions above take both wordings.
  EXPECT_EQ(text_of(product_row_monitor_module_screen_names.name(1)), "First");
  EXPECT_EQ(text_of(product_flow_measurement_source_names.name(1)), "Meridox_1");
}

TEST(EnumNamesTest, ClientFarmFieldNamesGoThroughTheirTwoTables) {
  int32_t value = -1;
  EXPECT_TRUE(check_strip_status_from_name("InProgress", &value));
  EXPECT_EQ(value, protobuf::FieldConfig::CHECK_STRIP_IN_PROGRESS);
  // The text has no space. A readable guess is refused, as is "Automatic" further down, where the
  // accepted text is "Auto" although the constant says AUTOMATIC.
  EXPECT_FALSE(check_strip_status_from_name("In Progress", &value));
  EXPECT_EQ(text_of(check_strip_status_name(protobuf::FieldConfig::CHECK_STRIP_CANCELLED)), "Cancelled");
  EXPECT_TRUE(field_vr_mode_from_name("Auto", &value));
  EXPECT_EQ(value, protobuf::FieldConfig_Planter::VR_MODE_AUTOMATIC);
  EXPECT_FALSE(field_vr_mode_from_name("Automatic", &value));
  EXPECT_EQ(text_of(field_vr_mode_name(0)), "Unknown");
}

TEST(EnumNamesTest, TypedLookupsTakeTheGeneratedEnumerations) {
  // Starts from a make other than the one looked up, so the first lookup must change it. The
  // second fails and has to leave Kinze in place.
  PlanterConfig_Planter_PlanterMake make = PlanterConfig_Planter::PLANTER_MAKE_CNH;
  EXPECT_TRUE(planter_make_names.value_of("Kinze", &make));
  EXPECT_EQ(make, PlanterConfig_Planter::PLANTER_MAKE_KINZE);
  EXPECT_FALSE(planter_make_names.value_of("Kinze 3000", &make));
  EXPECT_EQ(make, PlanterConfig_Planter::PLANTER_MAKE_KINZE);
  EXPECT_EQ(text_of(kCropTypeNames.name(RyzelCrop::TYPE_SWEET_CORN)), "Corn, Sweet");
}

TEST(EnumNamesTest, PlacementNamesHoldInchMarksAndTheButtonsALineBreak) {
  EXPECT_EQ(text_of(product_placement_hardware_names.name(5)), "2\" x 2\"");
  EXPECT_EQ(text_of(product_placement_hardware_names.name(6)), "On Surface 2\" away");
  EXPECT_EQ(text_of(kPlacementHardwareButtonNames.name(5)), "2\" x 2\"");
  // Value 6 has a line break in the button table where the other table has a space. As lookups
  // compare byte for byte, these are two different texts and the tables cannot stand in for each
  // other.
  EXPECT_EQ(text_of(kPlacementHardwareButtonNames.name(6)), "On Surface\n2\" away");
  EXPECT_EQ(text_of(kPlacementHardwareButtonNames.name(1)), "Cressly\n Center");
}

TEST(EnumNamesTest, PumpStyleNamesAreTheShortScreenWordsAndUnknownBeyondThem) {
  // The numbers on both sides of the named range 0 to 5 are tried, so neither -1 nor 6 may reach
  // past the ends of the list.
  const std::pair<int32_t, const char*> cases[] = {{0, "Elec Diaphr"}, {1, "Hydr Diaphr"}, {2, "Hydr Piston"},
                                                   {3, "Const PWM"},   {4, "Ground Drv"},  {5, "No Control"},
                                                   {6, "Unknown"},     {-1, "Unknown"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(text_of(pump_style_name(value)), text) << value;
}

}  // namespace
}  // namespace veltrin::config
