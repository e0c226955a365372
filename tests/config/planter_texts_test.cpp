// Planter texts and queries: the "and" of row lists, the population set
// point warning, model names, one-number formats, and the small queries.
#include "config/planter/planter_texts.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/planter/planter_model_table.h"
#include "i18n/text_spec.h"

namespace veltrin::config {
namespace {

using Planter = PlanterConfig_Planter;

// A GString owned by the test.
class PlanterTextsString {
 public:
  explicit PlanterTextsString(const char* text = "") : text_(g_string_new(text)) {}
  ~PlanterTextsString() { g_string_free(text_, TRUE); }
  // Copying is deleted because two copies would each free the same GString when they go out of
  // scope.
  PlanterTextsString(const PlanterTextsString&) = delete;
  PlanterTextsString& operator=(const PlanterTextsString&) = delete;
  GString* get() { return text_; }
  // The result is an independent copy that ends at the first NUL byte, since it is built from a
  // plain C string.
  std::string str() const { return text_->str; }

 private:
  GString* text_;
};

// Only the last comma changes, and only when there is text on both sides of it. "1-3, 5, 7-8"
// keeps its first comma and becomes "1-3, 5 and 7-8", while ",5" and "5," come back unchanged.
TEST(PlanterTextsTest, LastCommaBecomesAnd) {
  const std::pair<const char*, const char*> cases[] = {
      {"5", "5"}, {"1-3", "1-3"}, {"1, 2", "1 and 2"}, {"1-3, 5, 7-8", "1-3, 5 and 7-8"},
      {",", ","}, {",5", ",5"},   {"5,", "5,"},        {"", ""},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    PlanterTextsString string(text);
    replace_last_comma_with_and(string.get());
    EXPECT_EQ(string.str(), expected);
  }
  // A null string must be accepted. There is nothing to compare, so returning without a crash is
  // the whole check.
  replace_last_comma_with_and(nullptr);
}

// Marks are indexed from 0 but the text counts rows from 1. {1, 1, 1, 0, 1} marks indexes 0 to 2
// and 4, which gives "1-3 and 5". Two neighbours already form a run, as in "2-3", and a list with
// no marks gives an empty text.
TEST(PlanterTextsTest, MarkedRowsFoldIntoRunsJoinedByAnd) {
  const std::pair<std::vector<int32_t>, const char*> cases[] = {
      {{1, 1, 1, 0, 1}, "1-3 and 5"}, {{1, 0, 1, 0, 1}, "1, 3 and 5"}, {{0, 1, 1}, "2-3"}, {{0, 0}, ""}, {{}, ""},
  };
  for (const auto& [marks, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(marked_rows_with_and(marks), expected);
  }
}

// Builds a configuration with every row switched on. The number of set points is passed separately
// from the row lists so that a case can hold more lists than set points. A list may also be
// shorter than the row count; the rows past its end then count as not covered by it.
PlanterConfig population_rows_config(int rows, const std::vector<std::vector<bool>>& set_point_rows, int set_points) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  for (int i = 0; i < rows; ++i) config.mutable_planter()->add_row_active(true);
  auto* population = config.mutable_population();
  population->set_mode(PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS);
  for (int i = 0; i < set_points; ++i) population->add_set_point(30000);
  for (const std::vector<bool>& covered : set_point_rows) {
    auto* list = population->add_row_list();
    for (bool row : covered) list->add_row_active(row);
  }
  return config;
}

TEST(PlanterTextsTest, RowsThatNoPopulationSetPointCovers) {
  const std::vector<bool> rows_1_2 = {true, true};
  const std::vector<bool> rows_3_4 = {false, false, true, true};
  const std::vector<bool> rows_5 = {false, false, false, false, true};
  struct Case {
    const char* what;
    PlanterConfig config;
    const char* expected;
  };
  // The three lists cover rows 1 to 5, so row 6 (index 5) is the only gap. Switching it off leaves
  // nothing to report.
  PlanterConfig switched_off = population_rows_config(6, {rows_1_2, rows_3_4, rows_5}, 3);
  switched_off.mutable_planter()->set_row_active(5, false);
  // No list covers any of the six rows here, so the empty text expected below can only come from
  // the population mode.
  PlanterConfig single_setting = population_rows_config(6, {}, 0);
  single_setting.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_SINGLE_SETTING);
  const Case cases[] = {
      {"two set points cover rows 1-4", population_rows_config(6, {rows_1_2, rows_3_4}, 2),
       "Rows 5-6 are not assigned to a population set point."},
      {"only row 6 uncovered", population_rows_config(6, {rows_1_2, rows_3_4, rows_5}, 3),
       "Row 6 is not assigned to a population set point."},
      {"third list without a third set point", population_rows_config(6, {rows_1_2, rows_3_4, rows_5}, 2),
       "Rows 5-6 are not assigned to a population set point."},
      {"a switched-off row is never reported", switched_off, ""},
      {"gaps joined with and", population_rows_config(6, {rows_3_4}, 1),
       "Rows 1-2 and 5-6 are not assigned to a population set point."},
      {"other population modes", single_setting, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from "old" shows that the function replaces the text, and that it clears it when
    // there is nothing to report.
    PlanterTextsString text("old");
    unassigned_population_rows_text(text.get(), c.config);
    EXPECT_EQ(text.str(), c.expected);
  }
}

// The make takes part in the lookup as well as type and row count: the standard type with 7 rows
// is "Unknown" for one make but "7" for the custom make.
TEST(PlanterTextsTest, ModelNameFromTheTableTheCustomMakeOrUnknown) {
  struct Case {
    Planter::PlanterMake make;
    Planter::PlanterType type;
    uint32_t rows;
    const char* expected;
  };
  const Case cases[] = {
      {Planter::PLANTER_MAKE_DEERE, Planter::PLANTER_TYPE_DB2012, 24, "DB24 2012+"},
      {Planter::PLANTER_MAKE_DEERE, Planter::PLANTER_TYPE_STD, 7, "Unknown"},
      {Planter::PLANTER_MAKE_CUSTOM, Planter::PLANTER_TYPE_STD, 7, "7"},
      {Planter::PLANTER_MAKE_CNH, Planter::PLANTER_TYPE_CNH, 36, "36"},
      {Planter::PLANTER_MAKE_GREAT_PLAINS, Planter::PLANTER_TYPE_YP, 32, "YP40-32-15\""},
      {Planter::PLANTER_MAKE_KINZE, Planter::PLANTER_TYPE_STD, 2, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    PlanterConfig config;
    config.mutable_planter()->set_make(c.make);
    config.mutable_planter()->set_type(c.type);
    config.mutable_planter()->set_num_rows(c.rows);
    EXPECT_EQ(planter_model_name(config), c.expected);
  }
}

TEST(PlanterTextsTest, ModelTableHoldsEachModelOnce) {
  const auto table = planter_model_table();
  // A fatal check, because the front, back and index 8 reads further down need a table of this
  // size.
  ASSERT_EQ(table.size(), 68u);
  std::set<std::pair<int32_t, uint32_t>> models;
  std::set<std::string> codes;
  for (const PlanterModel& model : table) {
    SCOPED_TRACE(model.code);
    // The pair of type and row count must identify one model. emplace reports false in second when
    // the pair is already in the set, so a duplicate fails at its own entry.
    EXPECT_TRUE(models.emplace(model.planter_type, model.num_rows).second);
    EXPECT_TRUE(codes.insert(model.code).second);
    EXPECT_NE(std::string(model.display_name.message_id), "");
    EXPECT_TRUE(model.offered_for_make(Planter::PLANTER_MAKE_CUSTOM));
    EXPECT_FALSE(model.offered_for_make(7));
    EXPECT_TRUE(Planter::PlanterType_IsValid(model.planter_type));
  }
  // The order of the table is fixed too: the first, last and ninth entries are checked by
  // position, so inserting or moving a model can break these lines.
  EXPECT_EQ(std::string(table.front().code), "3");
  EXPECT_EQ(std::string(table.back().code), "2");
  EXPECT_TRUE(table[8].offered_for_make(Planter::PLANTER_MAKE_WHITE_9000));  // 13 rows
  EXPECT_FALSE(table[8].offered_for_make(Planter::PLANTER_MAKE_DEERE));
}

// A format is filled in only when the single integer fits it. "%s" would make printf read the
// integer as a pointer, and "%d and %d" would read a second argument that was not passed, so both
// are expected back as plain text. With a plural form, 1 gives "1 row" and 3 gives "3 rows".
TEST(PlanterTextsTest, OneNumberFormats) {
  struct Case {
    TextSpec format;
    int argument;
    const char* expected;
  };
  const Case cases[] = {
      {{0, "%d rows", nullptr}, 5, "5 rows"},        {{1, "%d row", "%d rows"}, 1, "1 row"},
      {{3, "%d row", "%d rows"}, 3, "3 rows"},       {{0, "no number", nullptr}, 5, "no number"},
      {{0, "%s is text", nullptr}, 5, "%s is text"}, {{0, "%d and %d", nullptr}, 5, "%d and %d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    PlanterTextsString text("old");
    printf_translatable(text.get(), c.format, c.argument);
    EXPECT_EQ(text.str(), c.expected);
  }
}

// The result is the size of the largest section among the first num_rows entries. With 7 rows,
// section 1 holds indexes 2, 5 and 6, so the answer is 3. With 5 rows only 0, 0, 1, -1, 60 are
// seen and section 0 wins with 2. A count of 100 must stop at the seven stored entries.
TEST(PlanterTextsTest, LargestSwathSectionCountsRowsUpToTheRowCount) {
  PlanterConfig config;
  for (int32_t section : {0, 0, 1, -1, 60, 1, 1}) config.mutable_swath_control()->add_row_swath_section(section);
  const std::pair<uint32_t, int> cases[] = {{7, 3}, {5, 2}, {1, 1}, {0, 0}, {100, 3}};
  for (const auto& [rows, expected] : cases) {
    SCOPED_TRACE(rows);
    config.mutable_planter()->set_num_rows(rows);
    EXPECT_EQ(max_rows_per_swath_section(config), expected);
  }
}

TEST(PlanterTextsTest, MakeNameCopiesAreTerminated) {
  const std::pair<int, const char*> cases[] = {
      {Planter::PLANTER_MAKE_DEERE, "John Deere"}, {Planter::PLANTER_MAKE_WHITE_9000, "White 9000"}, {42, "Unknown"}};
  for (const auto& [make, expected] : cases) {
    SCOPED_TRACE(expected);
    std::array<char, kPlanterMakeNameSize> buffer;
    // Filling with 'x' leaves no zero byte in the buffer, so the comparison succeeds only if the
    // copy writes its own terminator.
    buffer.fill('x');
    planter_make_name_copy(make, buffer);
    EXPECT_STREQ(buffer.data(), expected);
  }
}

TEST(PlanterTextsTest, Queries) {
  for (const char* name : {"Corn", "Seed Corn", "Corn, Sweet"}) EXPECT_TRUE(is_corn_type_name(name)) << name;
  // The match is case sensitive, which is why "corn" and "Popcorn" are rejected although "Seed
  // Corn" is accepted.
  for (const char* name : {"corn", "Soybeans", "Popcorn", ""}) EXPECT_FALSE(is_corn_type_name(name)) << name;

  PlanterConfig config;
  EXPECT_FALSE(has_electric_drive_system(config));
  EXPECT_FALSE(is_kalvorn_down_force(config));
  EXPECT_FALSE(has_liquid_drive_section(config));
  config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_WPRISM);
  config.mutable_down_force()->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  // The section goes into the sidedress list only. Its granular state counts as liquid here, as
  // the last check shows once the configuration mode selects that list.
  config.mutable_variable_rate()->add_sidedress_drive_section()->set_state(
      PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_GRANULAR);
  EXPECT_TRUE(has_electric_drive_system(config));
  EXPECT_TRUE(is_kalvorn_down_force(config));
  EXPECT_FALSE(has_liquid_drive_section(config));  // the planting list is active
  config.mutable_variable_rate()->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  EXPECT_TRUE(has_liquid_drive_section(config));
}

TEST(PlanterTextsTest, CurrentConfigurationWrittenBinaryAndNothingForNoFile) {
  write_current_planter_config(nullptr);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  write_current_planter_config(file);
  // Reading has to start again from the beginning, as the write left the position at the end of
  // the file.
  std::rewind(file);
  std::string bytes;
  // The message is binary and may contain zero bytes, so it is collected byte by byte. c stays an
  // int to keep EOF apart from the byte 0xFF.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes += static_cast<char>(c);
  std::fclose(file);
  PlanterConfig read;
  EXPECT_TRUE(read.ParseFromString(bytes));
}

}  // namespace
}  // namespace veltrin::config
