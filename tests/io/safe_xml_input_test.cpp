// The "safe:" input scheme of the XML readers: which names it takes, how it
// reads them, and libxml2 opening a document through it.
#include "io/safe_xml_input.h"

#include <gtest/gtest.h>

#include <libxml/xmlreader.h>

#include <cstring>
#include <string>

#include "support/temp_dir.h"

TEST(SafeXmlInputTest, OnlyNamesWithTheSafePrefixMatch) {
  struct Case {
    const char* name;
    int match;
  };
  // The bare prefix matches although opening it fails later, since matching looks at the prefix
  // alone. "saf" is shorter than the prefix, and null counts as no match.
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
  // A negative length and a null buffer are refused without consuming input, so the read after
  // them still gets all 6 bytes.
  EXPECT_EQ(safe_input_read(file, buffer, -1), -1);
  EXPECT_EQ(safe_input_read(file, nullptr, 4), -1);
  EXPECT_EQ(safe_input_read(file, buffer, sizeof buffer), 6);
  // The comparison needs a terminated string: the buffer was zeroed and only 6 of its 16 bytes are
  // filled.
  EXPECT_EQ(std::strcmp(buffer, "<map/>"), 0);
  EXPECT_EQ(safe_input_close(file), 0);
}

TEST(SafeXmlInputTest, RefusesEmptyPathsForeignNamesAndNullFiles) {
  // The prefix matches here, but no path is left to open.
  EXPECT_EQ(safe_input_open("safe:"), nullptr);
  EXPECT_EQ(safe_input_open("/etc/hostname"), nullptr);
  EXPECT_EQ(safe_input_open(nullptr), nullptr);
  char buffer[4];
  EXPECT_EQ(safe_input_read(nullptr, buffer, 4), -1);
  EXPECT_EQ(safe_input_close(nullptr), -1);
}

TEST(SafeXmlInputTest, ARegisteredSchemeOpensForLibxml2AndRegistersOnce) {
  ASSERT_TRUE(register_safe_xml_input());
  // Registering again must report success too, so callers need not track whether it was done.
  ASSERT_TRUE(register_safe_xml_input());
  TempDir dir;
  write_file_text(dir.file("map.xml"), "<map><zone/></map>");
  const std::string name = "safe:" + dir.file("map.xml");
  xmlTextReaderPtr reader = xmlReaderForFile(name.c_str(), nullptr, XML_PARSE_NONET);
  ASSERT_NE(reader, nullptr);
  int elements = 0;
  while (xmlTextReaderRead(reader) == 1) elements += xmlTextReaderNodeType(reader) == XML_READER_TYPE_ELEMENT;
  xmlFreeTextReader(reader);
  // Only element starts are counted, "map" and "zone". The closing tag of "map" is a node of
  // another type, and the empty "zone" has no end node.
  EXPECT_EQ(elements, 2);
}
