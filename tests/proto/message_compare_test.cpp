// compare_messages and is_default_message over test messages: the texts of
// each kind of difference, equality by value rather than presence, and what
// the walks leave changed in the messages.
#include "proto/message_compare.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "compare_test.pb.h"

namespace {

using orvane::test::Inner;
using orvane::test::Node;
using orvane::test::Sample;

using EditSample = std::function<void(Sample&)>;

// Fills the side of a row that needs no edit. An empty std::function would throw when the loop
// calls it.
const EditSample kLeaveAlone = [](Sample&) {};

// The names "row 0", "row 1" and so on differ from the default, so these elements count as
// content, while their count field stays unset and reads 5.
void add_rows(Sample& sample, int count) {
  for (int i = 0; i < count; ++i) sample.add_rows()->set_name("row " + std::to_string(i));
}

TEST(CompareMessagesTest, DifferencesAndTheirTexts) {
  // The expected texts put the second message's value before the first's: with 1 in first and 2 in
  // second, the text is "i32: 2 != 1".
  struct Case {
    const char* what;
    EditSample first;
    EditSample second;
    std::string text;  // empty: the messages compare equal
  };
  // Numbers are compared by value but printed with six decimals, so 2.2500002f and 2.25 differ
  // although both print as 2.250000. The blob text is built with an explicit length of 17 because
  // a plain literal would end at its embedded zero byte. Scalar lists must agree in size, whereas
  // a longer message list is accepted if its extra elements hold nothing but defaults.
  const Case cases[] = {
      {"both empty", kLeaveAlone, kLeaveAlone, ""},
      {"explicit default", kLeaveAlone, [](Sample& s) { s.set_i32(-3); }, ""},
      {"explicit defaults in a sub-message", [](Sample& s) { s.mutable_planter()->set_count(5); }, kLeaveAlone, ""},
      {"int32", [](Sample& s) { s.set_i32(1); }, [](Sample& s) { s.set_i32(2); }, "i32: 2 != 1"},
      {"int64", kLeaveAlone, [](Sample& s) { s.set_i64(std::numeric_limits<int64_t>::min()); },
       "i64: -9223372036854775808 != 0"},
      {"uint32 against its default", kLeaveAlone, [](Sample& s) { s.set_u32(4000000000u); },
       "u32: 4000000000 != 7"},
      {"uint64", [](Sample& s) { s.set_u64(std::numeric_limits<uint64_t>::max()); }, kLeaveAlone,
       "u64: 0 != 18446744073709551615"},
      {"double", kLeaveAlone, [](Sample& s) { s.set_real(1.5); }, "real: 1.500000 != 0.500000"},
      {"float compared exactly", [](Sample& s) { s.set_ratio(2.2500002f); }, kLeaveAlone,
       "ratio: 2.250000 != 2.250000"},
      {"bool", kLeaveAlone, [](Sample& s) { s.set_flag(false); }, "flag: 0 != 1"},
      {"enum", kLeaveAlone, [](Sample& s) { s.set_mode(Sample::MODE_ON); }, "mode: MODE_ON != MODE_AUTO"},
      {"string", [](Sample& s) { s.set_label("it's"); }, kLeaveAlone, "label: 'x' != 'it's'"},
      {"bytes", kLeaveAlone, [](Sample& s) { s.set_blob(std::string("a\0b", 3)); },
       std::string("blob: 'a\0b' != ''", 17)},
      {"string in a sub-message", [](Sample& s) { s.mutable_planter()->set_name("first"); },
       [](Sample& s) { s.mutable_planter()->set_name("second"); }, "planter.name: 'second' != 'first'"},
      {"sub-message set on one side only", [](Sample& s) { s.mutable_planter()->set_count(6); }, kLeaveAlone,
       "planter.count: 5 != 6"},
      {"repeated int sizes", [](Sample& s) { s.add_counts(1), s.add_counts(2); },
       [](Sample& s) { s.add_counts(1), s.add_counts(2), s.add_counts(3); }, "counts size (3) != counts size (2)"},
      {"repeated int values", [](Sample& s) { s.add_counts(1), s.add_counts(8); },
       [](Sample& s) { s.add_counts(1), s.add_counts(9); }, "counts[1]: 9 != 8"},
      {"extra element at its defaults, first longer", [](Sample& s) { add_rows(s, 2), s.add_rows(); },
       [](Sample& s) { add_rows(s, 2); }, ""},
      {"extra element at its defaults, second longer", [](Sample& s) { add_rows(s, 1); },
       [](Sample& s) { add_rows(s, 1), s.add_rows()->set_count(5); }, ""},
      {"extra element not at its defaults", [](Sample& s) { add_rows(s, 2), s.add_rows()->set_count(9); },
       [](Sample& s) { add_rows(s, 2); }, "rows[2].count: 9 is not default"},
      {"extra element checked before the common ones",
       [](Sample& s) { s.add_rows()->set_name("a"); },
       [](Sample& s) { s.add_rows()->set_name("b"), s.add_rows()->set_name("c"); }, "rows[1].name: 'c' is not default"},
      {"common element", [](Sample& s) { add_rows(s, 2); },
       [](Sample& s) { add_rows(s, 2), s.mutable_rows(1)->set_count(0); }, "rows[1].count: 0 != 5"},
      {"first difference ends the walk", [](Sample& s) { s.set_i32(1), s.set_label("a"); },
       [](Sample& s) { s.set_i32(2), s.set_label("b"); }, "i32: 2 != 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample first;
    Sample second;
    c.first(first);
    c.second(second);
    // The copies are taken before the first call because a comparison may change its arguments;
    // the second call then starts from the same input and must give the same answer with no error
    // string.
    Sample first_copy = first;
    Sample second_copy = second;
    // A marker rather than an empty string, so that writing to error on equal messages would be
    // noticed.
    std::string error = "untouched";
    EXPECT_EQ(compare_messages(first, second, &error), c.text.empty());
    EXPECT_EQ(error, c.text.empty() ? "untouched" : c.text);
    EXPECT_EQ(compare_messages(first_copy, second_copy, nullptr), c.text.empty());
  }
}

// Shape is checked before values: first the number of fields, then label and type of each pair of
// fields. The messages are empty for the first calls, so the reported differences come from the
// descriptors.
TEST(CompareMessagesTest, MessagesOfDifferentShapes) {
  orvane::test::Pair pair;
  orvane::test::Single single;
  orvane::test::PairWithText with_text;
  orvane::test::PairWithList with_list;
  std::string error;
  EXPECT_FALSE(compare_messages(pair, single, &error));
  EXPECT_EQ(error, "Single field count (1) != Pair field count (2)");
  EXPECT_FALSE(compare_messages(pair, with_text, &error));
  EXPECT_EQ(error, "b type (9) != b type (1)");
  // Label 1 is optional and 3 is repeated. The text again starts with the second argument, here
  // pair.
  EXPECT_FALSE(compare_messages(with_list, pair, &error));
  EXPECT_EQ(error, "b field label (1) != b field label (3)");
  EXPECT_FALSE(compare_messages(pair, with_list, nullptr));
  // Fields are matched by position, whatever their names.
  orvane::test::Inner inner;
  // The value 5 does not appear in the expected text, since the type mismatch in the first
  // position is reported before values are looked at.
  with_text.set_a(5);
  EXPECT_FALSE(compare_messages(with_text, inner, &error));
  EXPECT_EQ(error, "name type (9) != a type (1)");
}

TEST(CompareMessagesTest, SideEffectsOnTheMessages) {
  Sample first;
  Sample second;
  // 5 is the default of count, so first gains a present sub-message without gaining a difference.
  first.mutable_planter()->set_count(5);
  add_rows(first, 1);
  first.add_rows()->set_count(5);  // an extra element holding only a default
  add_rows(second, 1);
  ASSERT_TRUE(compare_messages(first, second, nullptr));
  EXPECT_TRUE(second.has_planter());  // created to compare with the first's
  // Checking an extra element for defaults clears the defaults it holds. The element itself stays
  // in first, and none is added to second to match it.
  EXPECT_FALSE(first.rows(1).has_count());
  EXPECT_EQ(second.rows_size(), 1);
}

// Node has a field of its own type, so a walk that created the missing next on both sides would
// never end. The depth has to be bounded by the nodes that are actually set.
TEST(CompareMessagesTest, AMessageThatContainsItselfEnds) {
  Node first;
  Node second;
  first.mutable_next()->mutable_next()->set_value(0);
  EXPECT_TRUE(compare_messages(first, second, nullptr));
  first.mutable_next()->mutable_next()->set_value(4);
  std::string error;
  // The arguments are swapped here, so the 4 set in first is the second argument's value and leads
  // the text. The path names each level passed: next.next.value.
  EXPECT_FALSE(compare_messages(second, first, &error));
  EXPECT_EQ(error, "next.next.value: 4 != 0");
}

TEST(IsDefaultMessageTest, NonDefaultFieldsAndTheirTexts) {
  struct Case {
    const char* what;
    EditSample edit;
    std::string text;  // empty: at its defaults
  };
  // Default means the declared value, not zero: an empty label is a difference because its default
  // is "x", and i32 at 0 is one because its default is -3. A scalar list is at its default only
  // when empty, so two zeros in counts already fail, while a message list passes if each element
  // does.
  const Case cases[] = {
      {"empty", kLeaveAlone, ""},
      {"defaults set explicitly",
       [](Sample& s) {
         s.set_i32(-3), s.set_ratio(2.25f), s.set_flag(true), s.set_mode(Sample::MODE_AUTO), s.set_label("x");
         s.mutable_planter()->set_count(5), s.add_rows()->set_name("none");
       },
       ""},
      {"float", [](Sample& s) { s.set_ratio(1.5f); }, "ratio: 1.500000 is not default"},
      {"int32", [](Sample& s) { s.set_i32(0); }, "i32: 0 is not default"},
      {"uint64", [](Sample& s) { s.set_u64(12); }, "u64: 12 is not default"},
      {"bool", [](Sample& s) { s.set_flag(false); }, "flag: 0 is not default"},
      {"enum", [](Sample& s) { s.set_mode(Sample::MODE_OFF); }, "mode: MODE_OFF is not default"},
      {"string", [](Sample& s) { s.set_label(""); }, "label: '' is not default"},
      {"sub-message", [](Sample& s) { s.mutable_planter()->set_count(4); }, "planter.count: 4 is not default"},
      {"repeated message", [](Sample& s) { s.add_rows(), s.add_rows()->set_name("z"); },
       "rows[1].name: 'z' is not default"},
      {"repeated int", [](Sample& s) { s.add_counts(0), s.add_counts(0); }, "counts[] is not default (size = 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample sample;
    c.edit(sample);
    // Checking clears fields that hold their defaults, so the second call gets a copy of the
    // sample as it was edited.
    Sample copy = sample;
    std::string error = "untouched";
    EXPECT_EQ(is_default_message(sample, &error), c.text.empty());
    EXPECT_EQ(error, c.text.empty() ? "untouched" : c.text);
    EXPECT_EQ(is_default_message(copy, nullptr), c.text.empty());
  }
}

// The walk meets i32, then u32, and stops there. The default before the difference is gone, the
// difference keeps its value and presence, and what follows is left as it was.
TEST(IsDefaultMessageTest, ClearsDefaultsUpToTheFirstDifferenceAndRestoresIt) {
  Sample sample;
  sample.set_i32(-3);                   // a default before the difference
  sample.mutable_planter();             // walked later: never reached
  sample.set_u32(8);                    // the difference
  sample.set_flag(true);                // a default after it
  sample.mutable_planter()->set_count(5);
  std::string error;
  EXPECT_FALSE(is_default_message(sample, &error));
  EXPECT_EQ(error, "u32: 8 is not default");
  EXPECT_FALSE(sample.has_i32());
  EXPECT_TRUE(sample.has_u32());
  EXPECT_EQ(sample.u32(), 8u);
  EXPECT_TRUE(sample.has_flag());
  EXPECT_TRUE(sample.planter().has_count());

  // A float as the differing field must come back with its exact value as well, here without an
  // error string.
  Sample floats;
  floats.set_ratio(1.5f);
  EXPECT_FALSE(is_default_message(floats, nullptr));
  EXPECT_TRUE(floats.has_ratio());
  EXPECT_EQ(floats.ratio(), 1.5f);

  // With no difference the walk reaches the end and clears defaults at all depths, including those
  // in a sub-message and in a list element. The element remains, so rows(0) can still be read.
  Sample defaults;
  defaults.set_label("x");
  defaults.mutable_planter()->set_count(5);
  defaults.add_rows()->set_count(5);
  EXPECT_TRUE(is_default_message(defaults, nullptr));
  EXPECT_FALSE(defaults.has_label());
  EXPECT_FALSE(defaults.planter().has_count());
  EXPECT_FALSE(defaults.rows(0).has_count());
}

}  // namespace
