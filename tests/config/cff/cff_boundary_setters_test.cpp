// The boundary and sidedress boundary setters: checks, messages, what they
// store and when they save.
#include "config/cff/field_setters/cff_boundary_setters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/cff/cff_prescription_fixture.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

using BoundarySetter = std::function<int32_t(const std::string&, const std::string&, const std::string&, std::string*)>;

struct BoundaryKind {
  const char* what;
  BoundarySetter set;
  std::function<std::string(const pb::FieldConfig&)> name;
  std::function<std::string(const pb::FieldConfig&)> attribute;
};

const BoundaryKind kBoundaryKinds[] = {
    {"boundary", set_field_boundary, [](const pb::FieldConfig& f) { return f.boundary_name(); },
     [](const pb::FieldConfig& f) { return f.boundary_attribute(); }},
    {"sidedress boundary", set_field_sidedress_boundary,
     [](const pb::FieldConfig& f) { return f.sidedress_boundary_name(); },
     [](const pb::FieldConfig& f) { return f.sidedress_boundary_attribute(); }},
};

class CffBoundarySettersTest : public CffPrescriptionFixture {};

TEST_F(CffBoundarySettersTest, NamesAndAttributesAreCheckedThenStored) {
  const std::string long_text(64, 'b');
  const std::string longest(63, 'b');
  const char* const name_message =
      "Error setting the boundary, check that the boundary name is less than 63 characters.";
  const char* const attribute_message =
      "Error setting the selected boundary attribute,  check that the attribute name is less than 63 characters.";
  const struct {
    const char* uuid;
    std::string name;
    std::string attribute;
    int32_t result;
    const char* message;
  } cases[] = {
      {"AAAA", "Home 80", "Outer", 1, ""},
      {"AAAA", "Home 80", "Outer", 1, ""},  // unchanged, stored and stamped again
      {"AAAA", longest, longest, 1, ""},
      {"AAAA", "", "", 1, ""},
      {"BBBB", "South line", "", 1, ""},
      {"AAAA", long_text, "Outer", 0, name_message},
      {"AAAA", "\"Home\"", "Outer", 0, name_message},
      {"AAAA", "Home\x7F", "Outer", 0, name_message},
      {"AAAA", "Home", long_text, 0, attribute_message},
      {"AAAA", "Home", "In\tner", 0, attribute_message},
      {"ZZZZ", "Home", "Outer", 0, "Error locating the specified field."},
  };
  for (const BoundaryKind& kind : kBoundaryKinds) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind.what) + " " + c.uuid + " '" + c.name + "' '" + c.attribute + "'");
      mutable_field("AAAA")->set_last_modified_time(5);
      const std::string before = field("AAAA").SerializeAsString();
      std::string error;
      EXPECT_EQ(kind.set(c.uuid, c.name, c.attribute, &error), c.result);
      EXPECT_EQ(error, c.message);
      if (c.result == 1) {
        EXPECT_EQ(kind.name(field(c.uuid)), c.name);
        EXPECT_EQ(kind.attribute(field(c.uuid)), c.attribute);
        EXPECT_GT(field(c.uuid).last_modified_time(), 5);
        EXPECT_EQ(take_calls(), std::vector<std::string>({"save"}));
      } else {
        EXPECT_EQ(field("AAAA").SerializeAsString(), before);
        EXPECT_TRUE(take_calls().empty());
      }
    }
  }
}

TEST_F(CffBoundarySettersTest, TheGuiHearsOfTheCurrentFieldOnly) {
  store().current = store().selected;  // North
  for (const BoundaryKind& kind : kBoundaryKinds) {
    SCOPED_TRACE(kind.what);
    rx_links.currents.clear();
    ASSERT_EQ(kind.set("AAAA", "Home", "Outer", nullptr), 1);
    ASSERT_EQ(rx_links.currents.size(), 1u);
    EXPECT_EQ(kind.name(rx_links.currents[0].field()), "Home");
    ASSERT_EQ(kind.set("BBBB", "Home", "Outer", nullptr), 1);
    EXPECT_EQ(rx_links.currents.size(), 1u);
  }
  EXPECT_TRUE(rx_links.mode_changes.empty());
}

}  // namespace
