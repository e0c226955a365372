// The liquid products of a field and their ingredients.
#include "config/cff/field_setters/cff_liquid_products.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/cff/cff_operations_fixture.h"
#include "config/cff/store/client_farm_field_store.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;
using veltrin::config::LiquidProduct;

// Drives the setters and removers of a field's liquid products through the process-wide store and
// reads the results back from the one field it holds. A null uuid addresses the selected field,
// and a given uuid names the field directly. Setters grow the product and ingredient lists as
// needed, while refused calls must leave the field, its time stamp and the save count as they
// were.
class CffLiquidProductsTest : public CffOperationsTest {
 protected:
  void SetUp() override {
    CffOperationsTest::SetUp();
    put(store(), "A", "F", "North", "AAAA", "", 5);
    initialize();
    // The save count is taken from this list, so whatever set-up recorded is dropped to let the
    // tests compare exact numbers.
    links.calls.clear();
  }

  // The fixed position holds because set-up puts a single field into an empty store.
  static const pb::FieldConfig& north() { return store().config.client(0).farm(0).field(0); }

  // The selected field's product 0 with ingredients named "0", "1", "2".
  static void three_ingredients() {
    for (int i = 0; i < 3; ++i) {
      // ASSERT_EQ returns from the enclosing function on failure, which is why this helper returns
      // void.
      ASSERT_EQ(set_field_liquid_ingredient_name(nullptr, 0, i, std::to_string(i), nullptr), 1);
    }
  }

  static std::vector<std::string> ingredient_names() {
    std::vector<std::string> names;
    for (const LiquidProduct::Ingredient& ingredient : north().liquid_product(0).ingredient()) {
      // An ingredient without a product message reads as the default empty name, so an emptied
      // carrier shows up as "" in the list.
      names.push_back(ingredient.ryzel().name());
    }
    return names;
  }
};

TEST_F(CffLiquidProductsTest, RemovingTheCarrierEmptiesItAndRemovingAProductKeepsTheOrder) {
  three_ingredients();
  // Ingredient 0 is the carrier and is emptied in place, so "1" and "2" keep their indexes.
  // Removing index 1 afterwards really erases the entry, and "2" moves from index 2 to 1.
  ASSERT_EQ(remove_field_liquid_ingredient(nullptr, 0, 0, nullptr), 1);
  EXPECT_EQ(ingredient_names(), (std::vector<std::string>{"", "1", "2"}));
  EXPECT_FALSE(north().liquid_product(0).ingredient(0).has_ryzel());
  ASSERT_EQ(remove_field_liquid_ingredient(nullptr, 0, 1, nullptr), 1);
  EXPECT_EQ(ingredient_names(), (std::vector<std::string>{"", "2"}));
  EXPECT_EQ(remove_field_liquid_ingredient(nullptr, 0, 5, nullptr), 1);  // nothing to remove, still saved
  // Removal from a product that does not exist succeeds but must not grow the list, so the size is
  // still 1 at the end.
  EXPECT_EQ(remove_field_liquid_ingredient(nullptr, 3, 0, nullptr), 1);
  EXPECT_EQ(ingredient_names(), (std::vector<std::string>{"", "2"}));
  EXPECT_EQ(north().liquid_product_size(), 1);
}

TEST_F(CffLiquidProductsTest, NegativeIndexesAreRefused) {
  // The product index is checked before the ingredient index: the case with -1 for both reports
  // the product. Each case starts with an empty error text, so a message cannot carry over from
  // the one before.
  struct Case {
    const char* what;
    std::function<int32_t(std::string*)> call;
    const char* message;
  } const cases[] = {
      {"blend name", [](std::string* e) { return set_field_liquid_blend_name(nullptr, -1, "Mix", e); },
       "Invalid product index."},
      {"remove product", [](std::string* e) { return remove_field_liquid_ingredient(nullptr, -1, 0, e); },
       "Invalid product index."},
      {"remove ingredient", [](std::string* e) { return remove_field_liquid_ingredient(nullptr, 0, -1, e); },
       "Invalid ingredient index."},
      {"ingredient quantity", [](std::string* e) { return set_field_liquid_ingredient_quantity(nullptr, 0, -2, 1, e); },
       "Invalid ingredient index."},
      {"ingredient name", [](std::string* e) { return set_field_liquid_ingredient_name(nullptr, -1, -1, "x", e); },
       "Invalid product index."},
      {"unknown field",
       [](std::string* e) {
         const std::string missing = "ZZZZ";
         return set_field_liquid_total_quantity(&missing, 0, 1, e);
       },
       "Error locating the specified field."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(c.call(&error), 0);
    EXPECT_EQ(error, c.message);
  }
  // A refusal comes before any growth of the lists or change of the time, which still holds the 5
  // given in set-up.
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(north().liquid_product_size(), 0);
  EXPECT_EQ(north().last_modified_time(), 5);
}

TEST_F(CffLiquidProductsTest, ListsGrowUpToTheIndexAndNewEntriesTakeEvenDefaultValues) {
  const std::string uuid = "AAAA";
  // Index 1 on an empty list creates two products. Only the addressed one gets units, and presence
  // is checked because an unset field would read as its default value.
  ASSERT_EQ(set_field_liquid_total_units(&uuid, 1, LiquidProduct::GALLONS, nullptr), 1);
  ASSERT_EQ(north().liquid_product_size(), 2);
  EXPECT_FALSE(north().liquid_product(0).has_total_units());
  EXPECT_TRUE(north().liquid_product(1).has_total_units());
  EXPECT_GT(north().last_modified_time(), 5);
  ASSERT_EQ(set_field_liquid_ingredient_units(&uuid, 1, 2, LiquidProduct::POUNDS, nullptr), 1);
  EXPECT_EQ(north().liquid_product(1).ingredient_size(), 3);
  EXPECT_EQ(north().liquid_product(1).ingredient(2).units(), LiquidProduct::POUNDS);
  // A number outside the known units is refused and not stored, so the two successful calls above
  // account for both saves.
  EXPECT_EQ(set_field_liquid_total_units(&uuid, 0, static_cast<LiquidProduct::Units>(7), nullptr), 0);
  EXPECT_EQ(saves(), 2);
}

TEST_F(CffLiquidProductsTest, AGivenProductIsTakenFieldByFieldWithItsIngredientList) {
  three_ingredients();
  ASSERT_EQ(set_field_liquid_blend_name(nullptr, 0, "Old mix", nullptr), 1);
  // The given product leaves the blend name, the company id and the ingredient's units unset, to
  // show what is stored for absent values.
  LiquidProduct given;
  given.set_total_quantity(250);
  LiquidProduct::Ingredient* water = given.add_ingredient();
  water->mutable_ryzel()->set_id(4);
  water->mutable_ryzel()->set_name("Water");
  water->mutable_ryzel()->mutable_company()->set_name("Well");
  water->set_quantity(200);
  ASSERT_EQ(set_field_liquid_product(nullptr, 0, given, nullptr), 1);
  const LiquidProduct& stored = north().liquid_product(0);
  // The stored name "Old mix" is overwritten by an empty one that counts as present, so absent
  // values replace old ones and are not merged with them.
  EXPECT_TRUE(stored.has_blend_name());
  EXPECT_EQ(stored.blend_name(), "");
  EXPECT_EQ(stored.total_quantity(), 250);
  // The given list replaces the stored one whole: three ingredients become one.
  ASSERT_EQ(stored.ingredient_size(), 1);
  EXPECT_EQ(stored.ingredient(0).ryzel().id(), 4);
  EXPECT_EQ(stored.ingredient(0).ryzel().name(), "Water");
  // A company without an id is stored with -1, the same value a custom product gets.
  EXPECT_EQ(stored.ingredient(0).ryzel().company().id(), -1);
  EXPECT_EQ(stored.ingredient(0).ryzel().company().name(), "Well");
  EXPECT_TRUE(stored.ingredient(0).has_units());
  EXPECT_EQ(stored.ingredient(0).quantity(), 200);
}

TEST_F(CffLiquidProductsTest, AnIngredientNamedByTheOperatorBecomesACustomProduct) {
  LiquidProduct given;
  LiquidProduct::Ingredient* catalogued = given.add_ingredient();
  catalogued->mutable_ryzel()->set_id(12);
  catalogued->mutable_ryzel()->set_name("Zinc");
  catalogued->mutable_ryzel()->mutable_company()->set_id(3);
  catalogued->mutable_ryzel()->mutable_company()->set_name("Maker");
  ASSERT_EQ(set_field_liquid_product(nullptr, 0, given, nullptr), 1);
  // The typed name equals the catalogued one, yet the link to the catalogue is cut: id 12 becomes
  // -1, and company 3 "Maker" becomes -1 with an empty name.
  ASSERT_EQ(set_field_liquid_ingredient_name(nullptr, 0, 0, "Zinc", nullptr), 1);
  const veltrin::config::RyzelLiquidProduct& custom = north().liquid_product(0).ingredient(0).ryzel();
  EXPECT_EQ(custom.id(), -1);
  EXPECT_EQ(custom.name(), "Zinc");
  EXPECT_EQ(custom.company().id(), -1);
  EXPECT_EQ(custom.company().name(), "");
}

}  // namespace
