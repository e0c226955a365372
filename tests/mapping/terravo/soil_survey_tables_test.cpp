// Tests of the soil-survey table queries: cells by position, quoted texts,
// numbers, lines that are no records, the three tables' columns, and
// tables that are not regular files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mapping/terravo/file_parser/query_runner.h"
#include "mapping/terravo/recording_logger.h"
#include "mapping/terravo/usda/dao/usda_dao.h"
#include "support/survey_table_line.h"
#include "support/temp_dir.h"

namespace {

using file_parser::Column;
using terravo::usda::dao::USDADao;

// Streams can be moved, so the open stream is returned by value. The caller owns it and passes its
// address to the query under test.
std::ifstream open_table(const TempDir& dir, const std::string& name, const std::string& text) {
  write_file_text(dir.file(name), text);
  return std::ifstream(dir.file(name));
}

// Feeds single lines through parse_line with one column of each type, and checks both whether a
// value exists and what it reads as.
TEST(SoilSurveyTablesTest, CellsBecomeValuesByTheirColumnsType) {
  std::vector<std::unique_ptr<Column>> columns;
  columns.push_back(std::make_unique<Column>(0, Column::kText, "text"));
  columns.push_back(std::make_unique<Column>(1, Column::kInteger, "integer"));
  columns.push_back(std::make_unique<Column>(2, Column::kFloat, "float"));
  struct Case {
    std::string line;
    std::string text;
    // A quoted empty text gives no value: find() returns null, while text() still answers with an
    // empty string. A caller that must tell the two apart has to use find().
    bool has_text;
    int32_t integer;
    float real;
    // Tells whether the line has the number cells, not whether they hold digits. Empty cells and
    // cells such as "x" still give a value of 0; the line that ends after its first cell gives
    // none.
    bool has_numbers;
  };
  // Numbers out of range are clamped: 99999999999 becomes INT32_MAX and 1e300 becomes infinity,
  // with the sign kept. An unclosed quote ends at the separator when more cells follow. In the
  // last line the "x" after the closing quote and the space after -5 are dropped, and the fourth
  // cell has no column to go to.
  const std::vector<Case> cases = {
      {R"("Clay loam"|12|3.5)", "Clay loam", true, 12, 3.5F, true},
      {R"(""|7|0.25)", "", false, 7, 0.25F, true},
      {R"("A"||)", "A", true, 0, 0.0F, true},
      {R"("A"|x|y)", "A", true, 0, 0.0F, true},
      {R"("unclosed|99999999999|1e300)", "unclosed", true, INT32_MAX, HUGE_VALF, true},
      {R"("B"|-99999999999|-1e300)", "B", true, INT32_MIN, -HUGE_VALF, true},
      {R"("short")", "short", true, 0, 0.0F, false},
      {R"("C"x|-5 |2.5e1|9)", "C", true, -5, 25.0F, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::unique_ptr<file_parser::Row> row = file_parser::parse_line(c.line, columns);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->find("text") != nullptr, c.has_text);
    EXPECT_EQ(row->text("text"), c.text);
    EXPECT_EQ(row->find("integer") != nullptr, c.has_numbers);
    // Reading a number the row does not have is allowed and gives 0, as the "short" line shows for
    // both number columns.
    EXPECT_EQ(row->integer("integer"), c.integer);
    EXPECT_EQ(row->real("float"), c.real);
  }
  // When nothing can be taken from a line, the result is a null pointer and not an empty row, so
  // callers must test it before use. Here the first line is empty and the second call asks for no
  // columns.
  EXPECT_EQ(file_parser::parse_line("", columns), nullptr);
  EXPECT_EQ(file_parser::parse_line(R"(""|)", {}), nullptr);
}

// Maps a line to the text of its "key" value.
class KeyTextMapper : public file_parser::RowMapper<std::string> {
 public:
  // Returns a heap string because results are collected in a vector of unique_ptr, which frees
  // them.
  std::string* map(const file_parser::Row& row) override { return new std::string(row.text("key")); }
};

// Runs a whole query over a one-line table, and tells three outcomes apart by result and log: the
// line is mapped, it gives a row that does not match, or it gives no row.
TEST(SoilSurveyTablesTest, OnlyLinesWhoseKeyCellHoldsAWantedKeyAreMapped) {
  struct Case {
    std::string line;
    bool mapped;
    // Set when neither column yields a value. The label decides the close calls: "a" followed by
    // an empty key still gives a row, which then fails to match, while an empty label with an
    // empty key gives no row.
    bool null_row;
  };
  const std::vector<Case> cases = {
      {R"("a"|"k1"|"x")", true, false},
      {R"("a"|"k1)", true, false},     // an unclosed quote runs to the line's end
      {R"(""|yk1)", true, false},      // an unquoted key loses its first character
      {R"("a"|"k1x"|"x")", false, false},  // keys match exactly
      {R"("a"|"K1")", false, false},   // and case sensitively
      {R"("a"|"")", false, false},     // an empty quoted key gives no key
      {R"("a")", false, false},        // a line too short for the key cell
      {R"(""|k1)", false, true},       // a cell of 2 characters gives no value
      {R"(""|""|"x")", false, true},
      {"", false, true},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::ifstream table = open_table(dir, "table.txt", c.line);
    RecordingLogger logger;
    KeyTextMapper mapper;
    std::vector<std::unique_ptr<std::string>> found;
    {
      // The inner block destroys the runner before the results are checked, so the strings found
      // must not depend on it.
      file_parser::QueryRunner<std::string> runner(&table, &mapper, &logger);
      runner.add_column(new Column(0, Column::kText, "label"));
      runner.add_column(new Column(1, Column::kText, "key"));
      runner.add_column(new Column(1, Column::kInteger, "key"));  // not read: cell 1 has a column
      // The query names the column to compare, and add_value lists a wanted key. The name has to
      // equal the column's name above, since values are looked up by name.
      file_parser::Query query("key");
      query.add_value("k1");
      runner.execute(query, found);
    }
    // The size is asserted and not just expected, because found[0] below would be out of range on
    // an empty vector.
    ASSERT_EQ(found.size(), c.mapped ? 1u : 0u);
    if (c.mapped) {
      EXPECT_EQ(*found[0], "k1");
    }
    // The line is written without a newline, so reading it also reaches the end of the file. In
    // the map unit test below, the end of the file counts as a null row of its own.
    EXPECT_EQ(logger.has_line(::logging::kLogTrace, "Null row"), c.null_row);
    EXPECT_EQ(logger.has_line(::logging::kLogTrace, "Row match."), c.mapped);
  }
}

// A value borrows its name from its column until it is given one of its own, which ties its
// lifetime to the column's.
TEST(SoilSurveyTablesTest, AValueIsNamedAfterItsColumnUntilRenamed) {
  std::vector<std::unique_ptr<Column>> columns;
  columns.push_back(std::make_unique<Column>(0, Column::kText, "text"));
  const std::unique_ptr<file_parser::Row> row = file_parser::parse_line(R"("A")", columns);
  ASSERT_NE(row, nullptr);
  file_parser::ColumnValue* value = row->get_values().at(0);
  // Compares addresses, not texts: the value hands out the column's own string. Until it is
  // renamed, its name is valid just as long as the column lives.
  EXPECT_EQ(&value->get_name(), &columns[0]->get_name());
  // The rename has to come before the columns are cleared. After it the value has its own name,
  // and the checks below read it with the columns gone.
  value->set_name("renamed");
  columns.clear();
  EXPECT_EQ(value->get_name(), "renamed");
  // The row finds values by their current name, so a rename also changes the name to ask for.
  EXPECT_EQ(row->text("renamed"), "A");
}

TEST(SoilSurveyTablesTest, MapUnitsComeByKeyFromCells0And1And23) {
  TempDir dir;
  // The table holds a wanted key, an unwanted one, an empty line in the middle, and two lines that
  // share the key 777. The empty line must not end the reading, since the 777 lines come after it.
  const std::string text = survey_line({{0, R"("A")"}, {1, R"("Clay loam")"}, {23, R"("123456")"}}) +
                           survey_line({{0, R"("B")"}, {1, R"("Sand")"}, {23, R"("999")"}}) + "\n" +
                           survey_line({{0, R"("C")"}, {1, R"("Silt")"}, {23, R"("777")"}}) +
                           survey_line({{0, R"("C2")"}, {1, R"("Silt loam")"}, {23, R"("777")"}});
  std::ifstream table = open_table(dir, "mapunit.txt", text);
  RecordingLogger logger;
  terravo::usda::dao::MapUnits units;
  // 777 is asked for twice and 555 is in no line. The repeated key adds no extra matches, and the
  // absent key leaves no entry in the map.
  USDADao(&logger).get_map_units(&table, {"123456", "777", "777", "555"}, units);
  // The query closes the caller's stream, so a stream serves one query and must be opened again
  // for another.
  EXPECT_FALSE(table.is_open());
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units.at("123456")->get_symbol(), "A");
  EXPECT_EQ(units.at("123456")->get_name(), "Clay loam");
  EXPECT_EQ(units.at("123456")->get_key(), "123456");
  // Units are stored by key, and the later line of a repeated key replaces the earlier one, so
  // "C2" is kept and "C" is lost.
  EXPECT_EQ(units.at("777")->get_symbol(), "C2");
  int null_rows = 0;
  int matches = 0;
  for (const auto& line : logger.lines) {
    null_rows += line.second == "Null row";
    matches += line.second == "Row match.";
  }
  EXPECT_EQ(null_rows, 2);  // the empty line and the end of the file
  // Matches count lines, not units: "A" and both 777 lines match, though the latter two end up as
  // one entry.
  EXPECT_EQ(matches, 3);
  EXPECT_TRUE(logger.has_line(::logging::kLogTrace, "Query mu key: 555"));
}

TEST(SoilSurveyTablesTest, ComponentsOfWantedMapUnitsInFileOrder) {
  TempDir dir;
  // Builds a line from the cells the query reads. The percentage and cpi are bare numbers, while
  // the name and both keys are quoted texts. Cell 107 holds the key of the map unit and cell 108
  // the component's own key.
  const auto component = [](const std::string& pct, const std::string& name, const std::string& cpi,
                            const std::string& mukey, const std::string& cokey) {
    return survey_line({{1, pct}, {3, "\"" + name + "\""}, {52, cpi}, {107, "\"" + mukey + "\""},
                        {108, "\"" + cokey + "\""}});
  };
  std::ifstream table = open_table(dir, "comp.txt",
                                   component("85", "Clarion", "88", "1", "1:1") + component("10", "Other", "", "2", "2:1") +
                                       component("15", "Nicollet", "91", "1", "1:2"));
  RecordingLogger logger;
  terravo::usda::dao::Components components;
  // The wanted keys are compared with the map unit key, not the component key, so one key can
  // bring several components. They go into a vector in the order of the file: "1:1", then "1:2",
  // without "2:1" between them.
  USDADao(&logger).get_components(&table, {"1"}, components);
  ASSERT_EQ(components.size(), 2u);
  EXPECT_EQ(components[0]->get_pct_r(), 85);
  EXPECT_EQ(components[0]->get_name(), "Clarion");
  EXPECT_EQ(components[0]->get_cpi(), 88);
  EXPECT_EQ(components[0]->get_map_unit_key(), "1");
  EXPECT_EQ(components[0]->get_key(), "1:1");
  EXPECT_EQ(components[1]->get_key(), "1:2");
}

TEST(SoilSurveyTablesTest, OnlyCornAndWheatYieldsOfWantedComponentsAreKept) {
  TempDir dir;
  // Builds a yield line with the index fixed at 77. Cell 10 holds the component's key, which the
  // query filters by, and cell 11 the yield's own key.
  const auto yield = [](const std::string& crop, const std::string& bushels, const std::string& cokey,
                        const std::string& key) {
    return survey_line({{0, "\"" + crop + "\""}, {3, bushels}, {8, "77"}, {10, "\"" + cokey + "\""},
                        {11, "\"" + key + "\""}});
  };
  // Of the six lines y1, y4 and y6 stay. y2 fails because crop names are case sensitive, y3
  // because soybeans are not kept, and y5 because component c3 is not wanted.
  std::ifstream table =
      open_table(dir, "ccrpyd.txt",
                 yield("Corn", "180.5", "c1", "y1") + yield("corn", "1", "c1", "y2") + yield("Soybeans", "50", "c1", "y3") +
                     yield("Wheat", "60", "c2", "y4") + yield("Corn", "170", "c3", "y5") + yield("Wheat", "55", "c1", "y6"));
  RecordingLogger logger;
  terravo::usda::dao::ComponentYields yields;
  USDADao(&logger).get_crop_yields(&table, {"c1", "c2"}, yields);
  ASSERT_EQ(yields.size(), 2u);
  // Yields are grouped by component key and keep the file's order within a group, so c1 holds y1
  // and then y6, although a line of c2 lies between them.
  const auto& first = yields.at("c1");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->get_crop_name(), "Corn");
  EXPECT_EQ(first[0]->get_yield_key(), "y1");
  EXPECT_FLOAT_EQ(first[0]->get_non_irr_yield(), 180.5F);
  EXPECT_EQ(first[0]->get_prod_index(), 77);
  // The id does not come from the table: a yield read here has -1.
  EXPECT_EQ(first[0]->get_id(), -1);
  EXPECT_EQ(first[1]->get_yield_key(), "y6");
  ASSERT_EQ(yields.at("c2").size(), 1u);
  EXPECT_EQ(yields.at("c2")[0]->get_crop_name(), "Wheat");
}

TEST(SoilSurveyTablesTest, OnlyRegularFilesOpenAsTables) {
  TempDir dir;
  write_file_text(dir.file("mapunit.txt"), survey_line({{0, R"("A")"}, {23, R"("1")"}}));
  // The link points at a table that opens well under its own name, so a refusal can only be due to
  // the link.
  ASSERT_EQ(symlink(dir.file("mapunit.txt").c_str(), dir.file("link.txt").c_str()), 0);
  struct Case {
    std::string name;
    bool opens;
  };
  for (const Case& c : {Case{"mapunit.txt", true}, Case{"link.txt", false}, Case{"absent.txt", false}, Case{"", false}}) {
    SCOPED_TRACE(c.name);
    RecordingLogger logger;
    std::ifstream stream;
    EXPECT_EQ(terravo::usda::dao::open_survey_table(dir.file(c.name), stream, &logger), c.opens);
    EXPECT_EQ(stream.is_open(), c.opens);
    // A refusal leaves a line in the log and a success leaves none, so the same flag answers all
    // three checks.
    EXPECT_EQ(logger.lines.empty(), c.opens);
  }
  RecordingLogger logger;
  // A stream that was never opened is accepted. The query runs to its exit without reading a line,
  // which the missing "Null row" shows, and the result stays empty.
  std::ifstream closed;
  terravo::usda::dao::MapUnits units;
  USDADao(&logger).get_map_units(&closed, {"1"}, units);
  EXPECT_TRUE(units.empty());
  EXPECT_TRUE(logger.has_line(::logging::kLogTrace, "QueryRunner exiting execute"));
  EXPECT_FALSE(logger.has_line(::logging::kLogTrace, "Null row"));
}

}  // namespace
