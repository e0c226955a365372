// Text arguments: the three ways of building one, their text, and equality.
#include "i18n/text_arg.h"

#include <gtest/gtest.h>

#include "mo_fixture.h"

namespace {

// Checks which pointer a text argument hands out for each way of building it, and when two
// arguments count as equal. EXPECT_EQ on char pointers compares addresses and EXPECT_STREQ
// compares characters, so the choice of macro shows whether a string is merely equal or the very
// same one. The German results need a message catalogue to be active when the tests run.
TEST(TextArgTest, ASpecIsTranslatedOnFirstUseAndKept) {
  TextArg arg(TextSpec{0, "Hello", nullptr});
  EXPECT_TRUE(arg.translatable());
  EXPECT_EQ(arg.plain_text(), nullptr);
  EXPECT_EQ(arg.translation(), nullptr);
  // The const reference selects the const overload of text(), which translates without storing. It
  // has to run before the non-const call, which fills translation() for good.
  const TextArg& unchanged = arg;
  EXPECT_STREQ(unchanged.text(), "Hallo");
  EXPECT_EQ(arg.translation(), nullptr);  // the const form keeps nothing
  EXPECT_STREQ(arg.text(), "Hallo");
  EXPECT_STREQ(arg.translation(), "Hallo");
  EXPECT_EQ(arg.plain_text(), nullptr);
}

TEST(TextArgTest, TranslateNowKeepsTheTranslationAsItsText) {
  const TextArg arg(TextSpec{2, "File", "Files"}, TextArg::translate_now);
  EXPECT_TRUE(arg.translatable());
  EXPECT_EQ(arg.text_spec(), (TextSpec{2, "File", "Files"}));
  EXPECT_STREQ(arg.plain_text(), "Dateien");
  EXPECT_EQ(arg.translation(), arg.plain_text());
  EXPECT_EQ(arg.text(), arg.plain_text());
}

TEST(TextArgTest, PlainStrings) {
  const char* text = "Row 3";
  TextArg plain(text);
  EXPECT_FALSE(plain.translatable());
  EXPECT_EQ(plain.text(), text);
  EXPECT_EQ(plain.translation(), text);

  // An empty string becomes translatable with a default spec, and its pointer is replaced by the
  // shared TextArg::empty_text, whatever address came in.
  TextArg empty("");
  EXPECT_TRUE(empty.translatable());
  EXPECT_EQ(empty.text_spec(), TextSpec{});
  EXPECT_EQ(empty.plain_text(), TextArg::empty_text);
  EXPECT_STREQ(empty.text(), "");
  static const char other_empty[] = "";
  EXPECT_EQ(TextArg(other_empty).plain_text(), TextArg::empty_text);

  TextArg none(static_cast<const char*>(nullptr));
  EXPECT_TRUE(none.translatable());
  EXPECT_EQ(none.text_spec(), TextSpec{});
  EXPECT_EQ(none.plain_text(), nullptr);
  EXPECT_EQ(none.text(), nullptr);
  EXPECT_EQ(none, TextArg());
}

TEST(TextArgTest, Equality) {
  // Separate static arrays have different addresses even with equal characters, whereas the
  // compiler may merge equal literals.
  static const char hello[] = "Hello";
  static const char hello_copy[] = "Hello";
  static const char world[] = "World";
  const TextSpec table_entry{0, hello, nullptr};
  TextArg translated_now(table_entry, TextArg::translate_now);
  struct Case {
    const char* name;
    TextArg a;
    TextArg b;
    bool equal;
  };
  // The left operand decides how a kept text counts: translated_now against a bare table_entry is
  // unequal, the reverse order compares only the specs and is equal. hello_copy + 5 points at the
  // terminator of "Hello", so it is an empty string.
  const Case cases[] = {
      {"plain, equal characters", TextArg(hello), TextArg(hello_copy), true},
      {"plain, different characters", TextArg(hello), TextArg(world), false},
      {"translatable, same table entry", TextArg(table_entry), TextArg(table_entry), true},
      {"translatable, other count", TextArg(table_entry), TextArg(TextSpec{1, hello, nullptr}), false},
      {"translatable, equal id at another address", TextArg(table_entry), TextArg(TextSpec{0, hello_copy, nullptr}),
       false},
      {"plain and translatable", TextArg(hello), TextArg(table_entry), false},
      {"translatable and plain", TextArg(table_entry), TextArg(hello), false},
      {"kept texts, same pointer", translated_now, translated_now, true},
      {"kept text against none", translated_now, TextArg(table_entry), false},
      {"no kept text: the text_spec decides", TextArg(table_entry), translated_now, true},
      {"empty strings share one text", TextArg(""), TextArg(hello_copy + 5), true},
      {"empty and null", TextArg(""), TextArg(static_cast<const char*>(nullptr)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
  }
}

}  // namespace
