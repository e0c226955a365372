// The operator's client and farm operations: their names, messages, saves
// and what they leave in the store.
#include "config/cff/operations/cff_client_farm_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/cff/store/cff_lookup.h"
#include "config/cff/cff_operations_fixture.h"
#include "config/cff/operations/cff_operator_text.h"
#include "config/cff/store/cff_store_lock.h"
#include "config/cff/store/client_farm_field_store.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

class CffClientFarmOpsTest : public CffOperationsTest {
 protected:
  static const pb::ClientConfig& client_named(const std::string& name) {
    for (const pb::ClientConfig& client : store().config.client()) {
      if (client.name() == name) return client;
    }
    static const pb::ClientConfig kCffOpsNoClient;
    ADD_FAILURE() << "no client " << name;
    return kCffOpsNoClient;
  }
};

TEST(CffOperatorText, TypedNamesAreTrimmedUnquotedCutAtControlsAndToThirtyBytes) {
  struct Case {
    std::string typed;
    std::string stored;
  } const cases[] = {
      {"North", "North"},
      {"  North 40 \t", "North 40"},
      {"\"North\"", "North"},
      {"\"\"", ""},
      {"\"", "\""},
      {"   ", ""},
      {"ab\tcd", "ab"},
      {"No\x7Frth", "No"},
      {std::string(40, 'x'), std::string(30, 'x')},
      {" \"" + std::string(35, 'y') + "\" ", std::string(30, 'y')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(normalise_cff_name(c.typed), c.stored);
  }
}

TEST_F(CffClientFarmOpsTest, ASecondClientNamedLikeTheFirstIsRefused) {
  std::string error;
  ASSERT_EQ(cff_create_client("North", &error), 1);
  EXPECT_EQ(error, "");
  EXPECT_EQ(cff_create_client("north", &error), 0);
  EXPECT_EQ(error, "The specified client already exists.");
  EXPECT_EQ(store().config.client_size(), 1);
  EXPECT_EQ(saves(), 1);
}

TEST_F(CffClientFarmOpsTest, NamesThatAreMissingOrEmptyAfterNormalisingAreRefusedBeforeTheStore) {
  struct Case {
    const char* name;
    const char* message;
  } const cases[] = {
      {nullptr, "A new client name must be specified."}, {"", "A new client name must be specified."},
      {"    ", "Error setting the client name."},        {"\"\"", "Error setting the client name."},
      {"\t", "Error setting the client name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "null");
    std::string error;
    EXPECT_EQ(cff_create_client(c.name, &error), 0);
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(cff_create_client(c.name, nullptr), 0);
  }
  EXPECT_EQ(store().config.client_size(), 0);
  EXPECT_TRUE(links.calls.empty());
}

TEST_F(CffClientFarmOpsTest, ANewClientIsStoredNormalisedAndSorted) {
  ASSERT_EQ(cff_create_client("Zed", nullptr), 1);
  ASSERT_EQ(cff_create_client(("  " + std::string(40, 'A') + " ").c_str(), nullptr), 1);
  ASSERT_EQ(store().config.client_size(), 2);
  EXPECT_EQ(store().config.client(0).name(), std::string(30, 'A'));
  EXPECT_EQ(store().config.client(1).name(), "Zed");
  EXPECT_FALSE(store().config.client(0).deleted());
}

TEST_F(CffClientFarmOpsTest, CreatingADeletedClientRevivesItUnderTheNewNameWithItsFarmsStillDeleted) {
  pb::FieldConfig* field = put(store(), "North", "Home", "a", "AAAA");
  field->set_deleted(true);
  store().config.mutable_client(0)->set_deleted(true);
  store().config.mutable_client(0)->mutable_farm(0)->set_deleted(true);
  ASSERT_EQ(cff_create_client("NORTH", nullptr), 1);
  ASSERT_EQ(store().config.client_size(), 1);
  const pb::ClientConfig& client = store().config.client(0);
  EXPECT_EQ(client.name(), "NORTH");
  EXPECT_FALSE(client.deleted());
  EXPECT_TRUE(client.farm(0).deleted());
  EXPECT_TRUE(client.farm(0).field(0).deleted());
  EXPECT_EQ(saves(), 1);
}

TEST_F(CffClientFarmOpsTest, RenamingAClient) {
  put(store(), "North", "Home", "a", "AAAA");
  put(store(), "South", "Home", "b", "BBBB");
  struct Case {
    const char* current;
    const char* renamed;
    int32_t result;
    const char* message;
    int saves;
  } const cases[] = {
      {"North", "North", 1, "", 0},
      {"North", " \"North\" ", 1, "", 0},
      {"North", "north", 1, "", 1},
      {"north", "South", 0, "The specified client already exists.", 0},
      {"north", "SOUTH ", 0, "The specified client already exists.", 0},
      {"West", "East", 0, "The specified client does not exist.", 0},
      {"north", "", 0, "A client name must be specified.", 0},
      {nullptr, "East", 0, "A client name must be specified.", 0},
      {"north", "  ", 0, "Error setting the client name.", 0},
      {"north", "East", 1, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.current ? c.current : "null") + " -> " + c.renamed);
    links.calls.clear();
    std::string error;
    EXPECT_EQ(cff_rename_client(c.current, c.renamed, &error), c.result);
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(saves(), c.saves);
  }
  EXPECT_EQ(paths(store()), (std::vector<std::string>{"East/Home/a", "South/Home/b"}));
}

TEST_F(CffClientFarmOpsTest, ARenameThatWouldJoinTwoFieldsOfOneNameIsAConflict) {
  put(store(), "North", "Home", "a", "AAAA");
  put(store(), "Old", "Home", "A", "BBBB")->set_deleted(true);
  store().config.mutable_client(1)->set_deleted(true);
  std::string error;
  EXPECT_EQ(cff_rename_client("North", "old", &error), 0);
  EXPECT_EQ(error,
            "The client could not be renamed due to a conflict with another client.  The conflicting client may have "
            "been previously deleted but is still a conflict.");
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(client_named("North").farm(0).field_size(), 1);
}

TEST_F(CffClientFarmOpsTest, DeletingAClientKeepsALiveFieldOutsideIt) {
  ScopedOption logged(opt::d_field_config, 1);
  EXPECT_EQ(cff_delete_client("Nobody"), 0);
  put(store(), "Empty", "Home", "x", "XXXX")->set_deleted(true);
  EXPECT_EQ(cff_delete_client("Empty"), 0);  // no live field at all
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"FieldConfig: Prevented deleting last field"}));
  store().config.mutable_client(0)->set_deleted(true);
  put(store(), "North", "Home", "a", "AAAA");
  initialize();
  take_log_lines();
  EXPECT_EQ(cff_delete_client("North"), 0);
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"FieldConfig: Prevented deleting last field"}));
  EXPECT_FALSE(client_named("North").deleted());
  EXPECT_EQ(cff_delete_client(nullptr), 0);
  EXPECT_EQ(saves(), 0);

  put(store(), "South", "Home", "b", "BBBB");
  links.calls.clear();
  ASSERT_EQ(cff_delete_client("North"), 1);
  EXPECT_TRUE(client_named("North").deleted());
  EXPECT_TRUE(client_named("North").farm(0).field(0).deleted());
  pb::ClientFarmFieldSingleConfig selected;
  get_selected_single(&selected);
  EXPECT_EQ(selected.field().uuid(), "BBBB");
  ASSERT_FALSE(links.mapped.empty());
  EXPECT_EQ(links.mapped.back().field().uuid(), "BBBB");
  ASSERT_FALSE(links.currents.empty());
  EXPECT_EQ(saves(), 1);
}

TEST_F(CffClientFarmOpsTest, SelectingAClientMovesTheCurrentPositionAndAlwaysAnswersOne) {
  put(store(), "North", "Home", "a", "AAAA");
  put(store(), "South", "Home", "b", "BBBB");
  store().current = FieldIndex{0, 0, 0};
  EXPECT_EQ(cff_select_client("South"), 1);
  EXPECT_EQ(store().current, (FieldIndex{1, -1, -1}));
  EXPECT_EQ(cff_select_client("Nobody"), 1);
  EXPECT_EQ(store().current, (FieldIndex{-1, -1, -1}));
  ASSERT_EQ(links.currents.size(), 2u);
  EXPECT_EQ(links.currents[1].client().name(), "Default Client");
  EXPECT_EQ(saves(), 0);
}

TEST_F(CffClientFarmOpsTest, CreatingFarms) {
  put(store(), "North", "Home", "a", "AAAA");
  put(store(), "North", "Old", "b", "BBBB")->set_deleted(true);
  store().config.mutable_client(0)->mutable_farm(1)->set_deleted(true);
  put(store(), "Gone", "Farm", "c", "CCCC")->set_deleted(true);
  store().config.mutable_client(1)->set_deleted(true);
  store().config.mutable_client(1)->mutable_farm(0)->set_deleted(true);
  struct Case {
    const char* client;
    const char* farm;
    int32_t result;
    const char* message;
  } const cases[] = {
      {nullptr, "X", 0, "A client name must be specified."},
      {"North", "", 0, "A new farm name must be specified."},
      {"North", "\"\"", 0, "Error setting the farm name."},
      {"North", "home", 0, "The specified farm already exists."},
      {"Gone", "Other", 0, "An existing client must be specified."},
      {"Nobody", "Other", 0, "An existing client must be specified."},
      {"North", "OLD", 1, ""},
      {"Gone", "farm", 1, ""},
      {"North", " Back ", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.client ? c.client : "null") + "/" + c.farm);
    std::string error;
    EXPECT_EQ(cff_create_farm(c.client, c.farm, &error), c.result);
    EXPECT_EQ(error, c.message);
  }
  const pb::ClientConfig& north = client_named("North");
  ASSERT_EQ(north.farm_size(), 3);
  EXPECT_EQ(north.farm(0).name(), "Back");
  EXPECT_EQ(north.farm(2).name(), "OLD");
  EXPECT_FALSE(north.farm(2).deleted());
  EXPECT_TRUE(north.farm(2).field(0).deleted());  // a revived farm's fields stay deleted
  const pb::ClientConfig& gone = client_named("Gone");
  EXPECT_FALSE(gone.deleted());
  EXPECT_EQ(gone.farm_size(), 1);
  EXPECT_EQ(gone.farm(0).name(), "farm");
  EXPECT_FALSE(gone.farm(0).deleted());
  EXPECT_EQ(saves(), 3);
}

TEST_F(CffClientFarmOpsTest, RenamingFarms) {
  put(store(), "North", "Home", "a", "AAAA");
  put(store(), "North", "Back", "b", "BBBB");
  struct Case {
    const char* client;
    const char* current;
    const char* renamed;
    int32_t result;
    const char* message;
  } const cases[] = {
      {"", "Home", "X", 0, "A client name must be specified."},
      {"North", nullptr, "X", 0, "A farm name must be specified."},
      {"North", "Home", "", 0, "A new farm name must be specified."},
      {"North", "Home", " ", 0, "Error setting the farm name."},
      {"North", "Home", "Home", 1, ""},
      {"North", "home", "X", 0, "The specified farm does not exist."},
      {"South", "Home", "X", 0, "The specified farm does not exist."},
      {"North", "Home", "BACK", 0, "The specified farm already exists."},
      {"North", "Home", "HOME", 1, ""},
      {"North", "HOME", "Front", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.current ? c.current : "null") + " -> " + c.renamed);
    std::string error;
    EXPECT_EQ(cff_rename_farm(c.client, c.current, c.renamed, &error), c.result);
    EXPECT_EQ(error, c.message);
  }
  EXPECT_EQ(paths(store()), (std::vector<std::string>{"North/Back/b", "North/Front/a"}));
  EXPECT_EQ(saves(), 2);
}

TEST_F(CffClientFarmOpsTest, DeletingTheFarmOfTheSelectedFieldSelectsAnotherAndAnnouncesIt) {
  put(store(), "North", "Home", "a", "AAAA");
  put(store(), "North", "Back", "b", "BBBB");
  ASSERT_EQ(select_field_by_uuid("AAAA"), 1);
  links.calls.clear();
  links.mapped.clear();
  EXPECT_EQ(cff_delete_farm("North", nullptr), 0);
  EXPECT_EQ(cff_delete_farm("North", "home"), 0);
  ASSERT_EQ(cff_delete_farm("North", "Home"), 1);
  pb::ClientFarmFieldSingleConfig selected;
  get_selected_single(&selected);
  EXPECT_EQ(selected.field().uuid(), "BBBB");
  ASSERT_EQ(links.mapped.size(), 1u);
  EXPECT_EQ(links.mapped[0].field().uuid(), "BBBB");
  EXPECT_EQ(saves(), 1);

  ScopedOption logged(opt::d_field_config, 1);
  take_log_lines();
  EXPECT_EQ(cff_delete_farm("North", "Back"), 0);
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"FieldConfig: Prevented deleting last field"}));
}

TEST_F(CffClientFarmOpsTest, SelectingAMissingFarmKeepsItsLiveClient) {
  put(store(), "North", "Home", "a", "AAAA");
  put(store(), "South", "Back", "b", "BBBB");
  EXPECT_EQ(cff_select_farm("South", "Back"), 1);
  EXPECT_EQ(store().current, (FieldIndex{1, 0, -1}));
  EXPECT_EQ(cff_select_farm("North", "Missing"), 1);
  EXPECT_EQ(store().current, (FieldIndex{0, -1, -1}));
  EXPECT_EQ(cff_select_farm("Nobody", "Home"), 1);
  EXPECT_EQ(store().current, (FieldIndex{-1, -1, -1}));
  EXPECT_EQ(links.currents.size(), 3u);
  EXPECT_EQ(saves(), 0);
}

}  // namespace
