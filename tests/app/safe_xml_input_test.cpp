/*
 * Exercises the four callbacks that serve XML input from names starting with "safe:", from
 * matching a name to closing the file, including their answers to null and malformed arguments.
 */
#include "app/safe_xml_input.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/temp_dir.h"

TEST(SafeXmlInputTest, OnlyNamesWithTheSafePrefixMatch) {
  struct Case {
    const char* name;
    int match;
  };
  // The bare prefix matches here, although opening it is refused below.
  for (const Case& c : {Case{"safe:/tmp/x.xml", 1}, Case{"safe:", 1}, Case{"file:/tmp/x.xml", 0}, Case{"saf", 0},
                        Case{"", 0}, Case{nullptr, 0}}) {
    SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
    EXPECT_EQ(safe_input_match(c.name), c.match);
  }
}

TEST(SafeXmlInputTest, OpensReadsAndClosesThePathAfterThePrefix) {
  TempDir dir;
  write_file_text(dir.file("map.xml"), "<map/>");
  const std::string name = "safe:" + dir.file("map.xml");
  void* file = safe_input_open(name.c_str());
  ASSERT_NE(file, nullptr);
  char buffer[16] = {};
  // The two refused reads must consume nothing, since the next one still expects all 6 bytes.
  EXPECT_EQ(safe_input_read(file, buffer, -1), -1);
  EXPECT_EQ(safe_input_read(file, nullptr, 4), -1);
  EXPECT_EQ(safe_input_read(file, buffer, sizeof buffer), 6);
  // The buffer started zeroed, which ends the text after those bytes.
  EXPECT_EQ(std::strcmp(buffer, "<map/>"), 0);
  EXPECT_EQ(safe_input_close(file), 0);
}

TEST(SafeXmlInputTest, RefusesEmptyPathsForeignNamesAndNullFiles) {
  EXPECT_EQ(safe_input_open("safe:"), nullptr);
  EXPECT_EQ(safe_input_open("/etc/hostname"), nullptr);
  EXPECT_EQ(safe_input_open(nullptr), nullptr);
  char buffer[4];
  EXPECT_EQ(safe_input_read(nullptr, buffer, 4), -1);
  EXPECT_EQ(safe_input_close(nullptr), -1);
}
