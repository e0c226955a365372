// StringUtils: comparisons, trimming and case in the C locale, splitting,
// replacement, path parts and identifiers.
#include "util/string_utils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Elements = std::vector<std::string>;

TEST(StringUtilsTest, ComparesTexts) {
  EXPECT_TRUE(StringUtils::equals(nullptr, nullptr));
  EXPECT_FALSE(StringUtils::equals("a", nullptr));
  EXPECT_FALSE(StringUtils::equals(nullptr, "a"));
  EXPECT_TRUE(StringUtils::equals("abc", "abc"));
  EXPECT_FALSE(StringUtils::equals("abc", "abd"));

  EXPECT_TRUE(StringUtils::equalsIgnoreCase("ABC", "abc"));
  EXPECT_TRUE(StringUtils::equalsIgnoreCase("Field 7", "fIELD 7"));
  EXPECT_FALSE(StringUtils::equalsIgnoreCase("ab", "abc"));
  EXPECT_FALSE(StringUtils::equalsIgnoreCase("\xC9", "\xE9"));  // Latin-1 É/é: not ASCII letters

  const char* const crops[] = {"corn", "soybeans", nullptr};
  const char* const none[] = {nullptr};
  EXPECT_TRUE(StringUtils::isOneOf("soybeans", crops));
  EXPECT_FALSE(StringUtils::isOneOf("Corn", crops));
  EXPECT_FALSE(StringUtils::isOneOf("", none));
  EXPECT_FALSE(StringUtils::isOneOf("corn", nullptr));
}

TEST(StringUtilsTest, SearchesTexts) {
  EXPECT_TRUE(StringUtils::contains("planter", "ant"));
  EXPECT_FALSE(StringUtils::contains("planter", "Ant"));
  EXPECT_EQ(StringUtils::find("a/b/c", "/"), 1u);
  EXPECT_EQ(StringUtils::find("abc", "x"), std::string::npos);

  EXPECT_TRUE(StringUtils::startsWith("$GPGGA,1", "$GP"));
  EXPECT_TRUE(StringUtils::startsWith("abc", ""));
  EXPECT_FALSE(StringUtils::startsWith("ab", "abc"));
  EXPECT_FALSE(StringUtils::startsWith("abc", std::string("abc\0x", 5)));

  EXPECT_TRUE(StringUtils::endsWith("c.txt", ".txt"));
  EXPECT_TRUE(StringUtils::endsWith("abc", ""));
  EXPECT_FALSE(StringUtils::endsWith("ab", "abc"));
  EXPECT_FALSE(StringUtils::endsWith("abc", "ab"));
  EXPECT_TRUE(StringUtils::endsWith("dir/", '/'));
  EXPECT_FALSE(StringUtils::endsWith("dir", '/'));
  EXPECT_FALSE(StringUtils::endsWith("", '\0'));
}

TEST(StringUtilsTest, MatchesWholeTextsOnly) {
  EXPECT_FALSE(StringUtils::matches("abc", "b"));
  EXPECT_TRUE(StringUtils::matches("abc", "a.c"));
  EXPECT_TRUE(StringUtils::matches("map_0012.bin", R"(map_\d+\.bin)"));

  const std::string pattern = R"((\w+)_(\d+)(\.tmp)?\.bin)";
  EXPECT_EQ(StringUtils::regexGroup("map_0012.bin", pattern, 0), "map_0012.bin");
  EXPECT_EQ(StringUtils::regexGroup("map_0012.bin", pattern, 1), "map");
  EXPECT_EQ(StringUtils::regexGroup("map_0012.bin", pattern, 2), "0012");
  EXPECT_EQ(StringUtils::regexGroup("map_0012.bin", pattern, 3), "");  // group that took no part
  EXPECT_EQ(StringUtils::regexGroup("map_0012.bin", pattern, 4), "");
  EXPECT_EQ(StringUtils::regexGroup("map_0012.bin", pattern, -1), "");
  EXPECT_EQ(StringUtils::regexGroup("x map_0012.bin", pattern, 1), "");
}

TEST(StringUtilsTest, PatternsThatDoNotCompileMatchNothing) {
  for (const char* pattern : {"(", "[a-", "a{2,1}", "*"}) {
    SCOPED_TRACE(pattern);
    EXPECT_FALSE(StringUtils::matches("(", pattern));
    EXPECT_EQ(StringUtils::regexGroup("(", pattern, 0), "");
  }
}

TEST(StringUtilsTest, ChangesCaseOfAsciiLettersOnly) {
  const std::string mixed = "Row 12: Ab-z@[`{\xC9\xE9";
  EXPECT_EQ(StringUtils::toLower(mixed), "row 12: ab-z@[`{\xC9\xE9");
  EXPECT_EQ(StringUtils::toUpper(mixed), "ROW 12: AB-Z@[`{\xC9\xE9");
  std::string text = mixed;
  EXPECT_EQ(&StringUtils::toUpper(&text), &text);
  EXPECT_EQ(text, "ROW 12: AB-Z@[`{\xC9\xE9");
  StringUtils::toLower(&text);
  EXPECT_EQ(text, "row 12: ab-z@[`{\xC9\xE9");
}

TEST(StringUtilsTest, TrimsCLocaleWhiteSpace) {
  struct Case {
    std::string text, left, right, both;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {" \t \t ", "", "", ""},
      {"\t\n\v\f\r a b \r\f\v\n\t", "a b \r\f\v\n\t", "\t\n\v\f\r a b", "a b"},
      {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},  // no white space above 0x7F
      {"x", "x", "x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string left = c.text;
    std::string right = c.text;
    std::string both = c.text;
    EXPECT_EQ(StringUtils::trimLeft(&left), c.left);
    EXPECT_EQ(StringUtils::trimRight(&right), c.right);
    EXPECT_EQ(&StringUtils::trim(&both), &both);
    EXPECT_EQ(both, c.both);
    EXPECT_EQ(StringUtils::trim(c.text), c.both);
    EXPECT_EQ(StringUtils::isBlank(c.text), c.both.empty());
  }
}

TEST(StringUtilsTest, PrintablePrefixKeepsWholeValidUtf8AndStopsAtAnythingElse) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t length;
  };
  const Case cases[] = {
      {"plain ASCII", "North 40", 8},
      {"two-byte letter", "M\xC3\xBCller", 7},
      {"three-byte sign", "\xE2\x82\xAC" "5", 4},
      {"four-byte character", "\xF0\x9F\x8C\xBD" "x", 5},
      {"control character", "ab\x01" "cd", 2},
      {"delete", "ab\x7F", 2},
      {"line end", "ab\r\n", 2},
      {"zero byte", std::string("ab\0cd", 5), 2},
      {"Latin-1 byte", "M\xFCller", 1},
      {"lone continuation byte", "a\x80", 1},
      {"sequence cut at the end", "ab\xC3", 2},
      {"sequence cut by ASCII", "ab\xE2\x82x", 2},
      {"overlong slash", "a\xC0\xAF", 1},
      {"surrogate", "a\xED\xA0\x80", 1},
      {"beyond U+10FFFF", "a\xF4\x90\x80\x80", 1},
      {"C1 control", "a\xC2\x85", 1},
      {"no-break space", "a\xC2\xA0", 3},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StringUtils::printablePrefix(c.text), c.length);
  }
}

TEST(StringUtilsTest, ACutEndsOnACharacterBoundary) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t limit;
    std::size_t length;
  };
  const Case cases[] = {
      {"short enough", "North 40", 31, 8},
      {"ASCII cut", "North 40", 5, 5},
      {"two-byte letter whole", "M\xC3\xBCller", 3, 3},
      {"two-byte letter split", "M\xC3\xBCller", 2, 1},
      {"three-byte sign split after two", "ab\xE2\x82\xAC", 4, 2},
      {"three-byte sign whole", "ab\xE2\x82\xAC", 5, 5},
      {"four-byte character split after three", "\xF0\x9F\x8C\xBD", 3, 0},
      {"sequence already cut at the end", "ab\xC3", 31, 2},
      {"limit zero", "abc", 0, 0},
      {"only continuation bytes", "\x80\x80", 31, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StringUtils::utf8CutLength(c.text, c.limit), c.length);
  }
}

TEST(StringUtilsTest, ReplacesWithoutSearchingInsertedText) {
  struct Case {
    const char *text, *part, *replacement, *result;
  };
  const Case cases[] = {
      {"aa", "aa", "aaa", "aaa"},
      {"aa", "a", "ba", "baba"},
      {"a.b.c", ".", "", "abc"},
      {"abcabc", "bc", "-", "a-a-"},
      {"none", "x", "y", "none"},
      {"", "a", "b", ""},
      {"abc", "", "x", "abc"},
      {"abc", "", "", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.part + " / " + c.replacement);
    EXPECT_EQ(StringUtils::replaceAll(c.text, c.part, c.replacement), c.result);
  }
  EXPECT_EQ(StringUtils::spacesToUnderscores(" North 40 field "), "_North_40_field_");
}

TEST(StringUtilsTest, SplitsAtEveryDelimiter) {
  struct Case {
    const char* text;
    const char* delimiter;
    Elements elements;
  };
  const Case cases[] = {
      {"a,b,,c", ",", {"a", "b", "", "c"}},
      {",a,", ",", {"", "a"}},
      {"", ",", {}},
      {",", ",", {""}},
      {"abc", ",", {"abc"}},
      {"a::b::", "::", {"a", "b"}},
      {"a:::b", "::", {"a", ":b"}},
      {"abc", "", {"abc"}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + c.delimiter);
    EXPECT_EQ(StringUtils::split(c.text, c.delimiter), c.elements);
  }
}

TEST(StringUtilsTest, TakesTextAroundTheFirstSeparator) {
  struct Case {
    const char *text, *separator, *before, *after;
  };
  const Case cases[] = {
      {"key=value=x", "=", "key", "value=x"},
      {"=value", "=", "", "value"},
      {"key=", "=", "key", ""},
      {"plain", "=", "plain", "plain"},
      {"", "=", "", ""},
      {"a->b", "->", "a", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StringUtils::before(c.text, c.separator), c.before);
    EXPECT_EQ(StringUtils::after(c.text, c.separator), c.after);
  }
  EXPECT_EQ(StringUtils::choose(true, "yes", "no"), "yes");
  EXPECT_EQ(StringUtils::choose(false, "yes", "no"), "no");
  EXPECT_EQ(StringUtils::orDefault("set", "fallback"), "set");
  EXPECT_EQ(StringUtils::orDefault(nullptr, "fallback"), "fallback");
  EXPECT_EQ(StringUtils::orDefault(nullptr, nullptr), "");
}

TEST(StringUtilsTest, TakesPathsApart) {
  struct Case {
    const char *path, *directory, *file_name, *base_name, *with_zip;
  };
  const Case cases[] = {
      {"a/b/c.txt", "a/b/", "c.txt", "c", "a/b/c.zip"},
      {"c.txt", "", "c.txt", "c", "c.zip"},
      {"archive.tar.gz", "", "archive.tar.gz", "archive.tar", "archive.tar.zip"},
      {"/usb/maps/", "/usb/maps/", "", "", "/usb/maps/.zip"},
      {"dir.d/file", "dir.d/", "file", "file", "dir.d/file.zip"},
      {"/.hidden", "/", ".hidden", "", "/.zip"},
      {"", "", "", "", ".zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(StringUtils::directoryOf(c.path), c.directory);
    EXPECT_EQ(StringUtils::fileNameOf(c.path), c.file_name);
    EXPECT_EQ(StringUtils::baseNameOf(c.path), c.base_name);
    EXPECT_EQ(StringUtils::replaceExtension(c.path, ".zip"), c.with_zip);
  }
  EXPECT_EQ(StringUtils::replaceExtension("a/b.txt", "_old"), "a/b_old");  // no dot added
}

TEST(StringUtilsTest, NewUuidsAreVersion4WithEveryByteValuePossible) {
  std::set<std::string> seen;
  bool saw_ff = false;
  for (int i = 0; i < 2000; ++i) {
    const std::string uuid = StringUtils::newUuid();
    ASSERT_EQ(uuid.size(), 36u) << uuid;
    for (std::size_t at = 0; at < uuid.size(); ++at) {
      const char c = uuid[at];
      if (at == 8 || at == 13 || at == 18 || at == 23) {
        ASSERT_EQ(c, '-') << uuid;
      } else {
        ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << uuid;
      }
    }
    ASSERT_EQ(uuid[14], '4') << uuid;
    ASSERT_NE(std::string("89AB").find(uuid[19]), std::string::npos) << uuid;
    // Bytes 0 to 5 and 10 to 15 carry no fixed bits.
    for (const std::size_t at : {0u, 2u, 4u, 6u, 9u, 11u, 24u, 26u, 28u, 30u, 32u, 34u}) {
      if (uuid.compare(at, 2, "FF") == 0) saw_ff = true;
    }
    seen.insert(uuid);
  }
  EXPECT_EQ(seen.size(), 2000u);
  EXPECT_TRUE(saw_ff);  // missed with probability about e^-94
}

}  // namespace
