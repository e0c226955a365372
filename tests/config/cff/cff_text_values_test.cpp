// Value rules of the client/farm/field text and the uuid shape.
#include "config/cff/text/cff_text_values.h"

#include <gtest/gtest.h>

#include "config/cff/store/uuid_text.h"

namespace {

using namespace FieldConfig;

TEST(CffTextValues, CleanText) {
  struct Case {
    std::string in;
    std::size_t max;
    std::string out;
  } cases[] = {
      {"  North 40 ", 100, "North 40"}, {"\"quoted\"", 100, "quoted"}, {"\"", 100, "\""},
      {"ab\x01" "cd", 100, "ab"},       {"abcdef", 3, "abc"},          {"na\xc3\xafve", 100, "na\xc3\xafve"},
      {"\"\"", 100, ""},                {"", 100, ""},
      // Whole UTF-8 characters only: an invalid byte ends the text, a cut never halves a character.
      {"M\xfcller", 100, "M"},          {"M\xc3\xbcller", 2, "M"},       {"M\xc3\xbcller", 3, "M\xc3\xbc"},
      {"\" M\xc3\xbcller \"", 100, " M\xc3\xbcller "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(clean_text(c.in, c.max), c.out);
  }
}

TEST(CffTextValues, EscapingRoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(unescape_text(escape_text(all)), all);
  EXPECT_EQ(unescape_text(escape_item(all)), all);
  EXPECT_EQ(escape_item("a~b`c").find_first_of("~`"), std::string::npos);
  EXPECT_EQ(escape_text("a\tb\"\\"), "a\\tb\\\"\\\\");
  EXPECT_EQ(unescape_text("tail\\"), "tail\\");
  EXPECT_EQ(unescape_text("\\101\\x"), "Ax");
}

TEST(CffTextValues, CellsLoseControlCharacters) {
  EXPECT_EQ(cell_text("North\t40\r\n[Display Configuration]\x7f"), "North40[Display Configuration]");
  EXPECT_EQ(split_keep_empty("a\t\tb\t", '\t', 10), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(split_keep_empty("a~b~c", '~', 2), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(split_keep_empty("", '~', 2), (std::vector<std::string>{""}));
}

TEST(CffTextValues, CellsQuoteTextsTheReaderWouldChangeSoEveryPrintableTextReadsBack) {
  struct Case {
    std::string stored;
    std::string cell;
  } cases[] = {
      {"North", "North"},
      {"North 40", "North 40"},
      {"North ", "\"North \""},
      {"  North", "\"  North\""},
      {"\"Quoted\"", "\"\"Quoted\"\""},
      {"\"", "\""},
      {"\"\"", "\"\"\"\""},
      {"Say \"hi\" now", "Say \"hi\" now"},
      {" ", "\" \""},
      {"North \t", "\"North \""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(cell_text(c.stored), c.cell);
    if (c.stored.find('\t') == std::string::npos) {
      EXPECT_EQ(clean_text(cell_text(c.stored), kMaxTextValue), c.stored);
    }
  }
}

TEST(CffUuidText, OnlyHexDigitsAndDashes) {
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {"1234", true},
      {"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", true},
      {"abcdef", true},
      {"", false},
      {"---", false},
      {"../etc", false},
      {"..", false},
      {"12/34", false},
      {"12 34", false},
      {"north", false},
      {std::string(64, 'a'), true},
      {std::string(65, 'a'), false},
      {std::string("12\0" "34", 5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(is_uuid_text(c.text), c.ok);
  }
}

}  // namespace
