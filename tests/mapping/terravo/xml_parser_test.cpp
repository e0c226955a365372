// The XML object-mapping parser: which texts reach which mapped element,
// how finished objects reach their parents, and what a document that
// cannot be read yields.
#include "mapping/terravo/xmlparser/xml_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "io/safe_xml_input.h"
#include "mapping/terravo/recording_logger.h"
#include "support/temp_dir.h"

namespace {

using xmlparser::CollectedValues;
using xmlparser::KeyedValues;

// "r" keyed, "r/list" a collection, "r/item" keyed (its object reaches "r").
class XmlParserTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(register_safe_xml_input()); }

  // Overwrites the same file on each call, so one test can parse many documents in turn.
  std::unique_ptr<KeyedValues> parse_text(const std::string& text) {
    write_file_text(folder.file("doc.xml"), text);
    return parse_file(folder.file("doc.xml"));
  }

  std::unique_ptr<KeyedValues> parse_file(const std::string& path) {
    // A new parser with new mappers for each file, so no state carries over between the cases of a
    // test. The mappers are passed as raw pointers and not deleted here.
    xmlparser::XMLParser parser(path, &logger);
    parser.add_mapper(new xmlparser::KeyedMapper("r"));
    parser.add_mapper(new xmlparser::CollectionMapper("r/list"));
    parser.add_mapper(new xmlparser::KeyedMapper("r/item"));
    const std::unique_ptr<xmlparser::Value> result = parser.parse();
    // The root is taken out of the result, which is freed on return. When the document could not
    // be read, the caller gets a null pointer.
    return xmlparser::take<KeyedValues>(result.get());
  }

  RecordingLogger logger;
  TempDir folder;
};

TEST_F(XmlParserTest, KeyedElementsKeepTheLastTextOfEachChild) {
  // A null a means that nothing may be stored under that key. A comment splits the text into "1"
  // and "2", and the later piece replaces the earlier one, so the expected value is "2" and not
  // "12".
  const struct {
    const char* name;
    const char* document;
    const char* a;
  } cases[] = {
      {"plain", "<r><a>1</a><z>end</z></r>", "1"},
      {"repeated tag", "<r><a>1</a><a>2</a><z>end</z></r>", "2"},
      {"split by a comment", "<r><a>1<!-- c -->2</a><z>end</z></r>", "2"},
      {"cdata is not text", "<r><a><![CDATA[x]]></a><z>end</z></r>", nullptr},
      {"attributes are invisible", "<r><a v=\"1\"/><z>end</z></r>", nullptr},
      {"text of the mapped element itself", "<r>loose<z>end</z></r>", nullptr},
      {"grandchild of an unmapped child", "<r><b><a>1</a></b><z>end</z></r>", nullptr},
      {"a mapped element last", "<r><a>1</a><list/></r>", "1"},
      {"prefixes are not part of paths", "<p:r xmlns:p=\"urn:x\"><p:a>1</p:a><p:z>end</p:z></p:r>", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<KeyedValues> root = parse_text(c.document);
    ASSERT_NE(root, nullptr);
    const std::unique_ptr<std::string> a = root->take_value<std::string>("a");
    if (c.a == nullptr) {
      EXPECT_EQ(a, nullptr);
    } else {
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(*a, c.a);
    }
  }
  // The log is not cleared between the cases, so the line from the loose text case is still there
  // after the loop.
  EXPECT_TRUE(logger.has_line(5, "Unable to map tag: loose"));
}

TEST_F(XmlParserTest, CollectionsKeepEveryValueInDocumentOrder) {
  const std::unique_ptr<KeyedValues> root =
      parse_text("<r><list><x>1</x><y>2<!-- c -->3</y><x>4</x></list><item><k>v</k></item><z>end</z></r>");
  ASSERT_NE(root, nullptr);
  const std::unique_ptr<CollectedValues> list = root->take_value<CollectedValues>("list");
  ASSERT_NE(list, nullptr);
  std::vector<std::string> texts;
  // A collection appends where a keyed element replaces: the comment inside y yields "2" and "3"
  // as two entries, so three elements give four texts.
  for (const auto& text : list->take_all<std::string>()) texts.push_back(*text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3", "4"}));
  // The item lies outside the list and reaches the root under its last path part, with its own
  // children keyed inside it.
  const std::unique_ptr<KeyedValues> item = root->take_value<KeyedValues>("item");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->take_text("k"), "v");
}

TEST_F(XmlParserTest, AnUnreadableDocumentYieldsNothing) {
  // The 300 nested elements are well formed and closed, so depth alone has to get that document
  // refused. In the entity loop a expands to b twice and b back to a, which has no end.
  const struct {
    const char* name;
    std::string document;
  } cases[] = {
      {"empty", ""},
      {"not xml", "hello"},
      {"cut short", "<r><a>1</a><list><x>2</x>"},
      {"mismatched end tag", "<r><a>1</b><z>end</z></r>"},
      {"300 deep", std::string("<r>") + [] {
         std::string deep;
         for (int i = 0; i < 300; ++i) deep += "<d>";
         for (int i = 0; i < 300; ++i) deep += "</d>";
         return deep;
       }() + "<z>end</z></r>"},
      {"entity loop",
       "<!DOCTYPE r [<!ENTITY a \"&b;&b;\"><!ENTITY b \"&a;\">]><r><a>&a;</a><z>end</z></r>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse_text(c.document), nullptr);
  }
  // Cleared so that the message checked below must come from the missing file.
  logger.lines.clear();
  EXPECT_EQ(parse_file(folder.file("missing.xml")), nullptr);
  EXPECT_TRUE(logger.has_line(1, "Unable to read: " + folder.file("missing.xml")));
}

TEST_F(XmlParserTest, ExternalEntitiesAreNeverLoaded) {
  // The file exists and can be read, so its text would turn up in the value if the entity were
  // loaded.
  write_file_text(folder.file("secret.txt"), "SECRET");
  const std::unique_ptr<KeyedValues> root = parse_text("<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + folder.file("secret.txt") +
                                                       "\">]><r><a>before&x;after</a><z>end</z></r>");
  ASSERT_NE(root, nullptr);
  const std::unique_ptr<std::string> a = root->take_value<std::string>("a");
  ASSERT_NE(a, nullptr);
  // The document still parses. The test leaves open what remains of the text around the reference
  // and rules out just the file's content.
  EXPECT_EQ(a->find("SECRET"), std::string::npos);
}

}  // namespace
