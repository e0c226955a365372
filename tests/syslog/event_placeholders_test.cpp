// The placeholders of event texts: each one with the values that choose its
// phrase, the order in which they are handled and what stays unreplaced.
#include "syslog/event_placeholders.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "PlanterConfig.pb.h"
#include "syslog/component_index.h"

namespace {

using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;

// No component at all, which several placeholders word as the PDM. As a bit pattern -1 has every
// flag set, so it must be told apart before flags are tested.
constexpr int32_t kNone = -1;

constexpr int32_t flagged(uint32_t bits) { return static_cast<int32_t>(bits); }
// The helpers put each number into its own bits, together with a flag saying it is present: SRM
// from bit 0, row from 8, tank from 16, product from 19. They can be joined with |, so row 2 and
// tank 2 give 0x20200 plus the flags. A tank above 7 would spill into the product.
constexpr uint32_t at_row(uint32_t row) { return kComponentHasRow | row << 8; }
constexpr uint32_t at_tank(uint32_t tank) { return kComponentHasTank | tank << 16; }
constexpr uint32_t at_srm(uint32_t srm) { return kComponentHasSrm | srm; }
constexpr uint32_t with_product(uint32_t product) { return kComponentHasProduct | product << 19; }

// Product 0 has a name, product 1 has none and product 2 does not exist, which gives the three
// wordings "Starter kDose", "Product 2 kDose" and plain "kDose".
ConfigRef config_with_products() {
  auto config = std::make_shared<PlanterConfig>();
  config->mutable_fertility()->add_product()->set_blend_name("Starter");
  config->mutable_fertility()->add_product();
  return ConfigRef(config, nullptr);
}

// Cases are filled by position, so one that sets rows must also give system_id, and one that sets
// own_text must give both.
struct PlaceholderCase {
  const char* text;
  int32_t component_index;
  const char* expanded;
  int32_t system_id = 0;
  std::set<int32_t> rows = {};
  const char* own_text = "";
};

void check(const PlaceholderCase& c) {
  // Hexadecimal shows the row, tank and product fields of a packed index separately.
  SCOPED_TRACE(testing::Message() << c.text << " at " << std::hex << c.component_index);
  SyslogEventRecord record;
  record.system_id = c.system_id;
  record.component_index = c.component_index;
  record.combined_component_indexes = c.rows;
  record.text = c.own_text;
  std::string text = c.text;
  syslog_expand_placeholders(text, record, config_with_products());
  EXPECT_EQ(text, c.expanded);
}

TEST(EventPlaceholdersTest, RowsTessikDrivesAndMotors) {
  // A set of combined rows overrides the component index: index 3 with rows 0, 1, 2 and 4 gives
  // "1-3, 5". Rows above 53 are dropped, so 53, 54 and 200 leave the singular "Row 54".
  // Out-of-range numbers differ by placeholder: row 54, drive 4 and motor 12 leave the text as it
  // was, while TK 7 loses its underscores. TK is replaced only for system 3.
  const PlaceholderCase cases[] = {
      {"Row __ Failed", 3, "Row 4 Failed"},
      {"Row __ Failed", 3, "Rows 1-3, 5 Failed", 0, {0, 1, 2, 4}},
      {"Row __ Failed", 3, "Row 8 Failed", 0, {7}},
      {"Row __ Failed", 3, "Row 54 Failed", 0, {53, 54, 200}},
      {"Row __ Failed", 54, "Row __ Failed"},
      {"User set row __ pin ref", 0, "User set row 1 pin ref"},
      {"TK__ Update Failure", 2, "TK2A Update Failure", 3},
      {"TK__ Update Failure", 7, "TK Update Failure", 3},
      {"TK__ Update Failure", 2, "TK__ Update Failure", 2},
      {"Erratic Spacing on Drive System _", 3, "Erratic Spacing on Drive System 4"},
      {"Spacing on drive system _ is poor", 4, "Spacing on drive system _ is poor"},
      {"The spacing on hex shaft _ is very poor", 0, "The spacing on hex shaft 1 is very poor"},
      {"LNM__:The module", 1, "Secondary LNM:  The module"},
      {"LNM__:The module", 0, "The module"},
      {"VR Motor __ Disabled", 9, "VR Motor 10 Disabled"},
      {"VR Drive __ Not Present", 0, "VR Drive 1 Not Present"},
      {"VR Motor __ Disabled", 12, "VR Motor __ Disabled"},
  };
  for (const PlaceholderCase& c : cases) check(c);
}

TEST(EventPlaceholdersTest, PlacesOnThePlanter) {
  // Here the flags decide, not the bare number: at_row(9) is row 10, but a plain 9 is an unknown
  // Vellox. A short at row index 1 lies between that row and the one before it. The PDM flag wins
  // over an SRM number, and tank 1 is named only when the two-tank flag is set too.
  const PlaceholderCase cases[] = {
      {"Short DAISYWHERE__.", flagged(at_row(1)), "Short between rows 1 and 2."},
      {"Short DAISYWHERE__.", flagged(at_row(0)), "Short between the PDM and row 1."},
      {"Short DAISYWHERE__.", kNone, "Short in the PDM."},
      {"Short DAISYWHERE__.", 4, "Short at an unknown location."},
      {"Load Pin on ROWORSRM __ missing", flagged(at_row(5)), "Load Pin on row 6 missing"},
      {"ROWORSRM __ bad zero", flagged(at_row(5)), "Row 6 bad zero"},
      {"Load Pin on ROWORSRM __ missing", flagged(kComponentPdm | at_srm(0)), "Load Pin on PDM missing"},
      {"Load Pin on ROWORSRM __ missing", flagged(at_srm(70)), "Load Pin on an unknown SRM missing"},
      {"Loss of SRMONROW __", flagged(at_row(53)), "Loss of SRM on row 54"},
      {"Loss of SRMONROW __", kNone, "Loss of SRM in the PDM"},
      {"Loss of SRM __", flagged(at_srm(3)), "Loss of an unknown SRM"},
      {"Fendrix ___ activated", 0, "Fendrix north.mpb activated", 0, {}, "north.mpb"},
      {"Loss of KROTORONROW __", kNone, "Loss of Flow Reducer kRotor"},
      {"Loss of KROTORONROW __", flagged(at_srm(2)), "Loss of an unknown kRotor"},
      {"Loss of KROTORONROW __", flagged(at_row(2) | at_tank(2)), "Loss of kRotor Insecticide on row 3"},
      {"Loss of KROTORONROW __", flagged(at_row(2) | at_tank(1) | kComponentTwoTankDrive),
       "Loss of kPrism Select Blue tank on row 3"},
      {"Loss of KROTORONROW __", flagged(at_row(2) | at_tank(1)), "Loss of kRotor on row 3"},
      {"Loss of VELLOXONROW __", flagged(at_row(9)), "Loss of Vellox on row 10"},
      {"Loss of VELLOXONROW __", 9, "Loss of an unknown Vellox"},
  };
  for (const PlaceholderCase& c : cases) check(c);
}

TEST(EventPlaceholdersTest, KDoseProductsAndPlaces) {
  // An SRM number out of range makes the whole kDose unknown, even if its product is known. A
  // product missing from the configuration reads the same as no product.
  const PlaceholderCase cases[] = {
      {"Loss of KDOSEON __", flagged(with_product(0) | at_srm(60)), "Loss of an unknown kDose"},
      {"Loss of KDOSEON __", flagged(with_product(0) | at_srm(54)), "Loss of Starter kDose in SRM 55"},
      {"Loss of KDOSEON __", flagged(with_product(1) | at_row(3)), "Loss of Product 2 kDose HD for row 4"},
      {"Loss of KDOSEON __", flagged(with_product(2) | at_row(3)), "Loss of kDose HD for row 4"},
      {"Loss of KDOSEON __", flagged(at_row(3)), "Loss of kDose HD for row 4"},
      {"Loss of KDOSEON __", kNone, "Loss of kDose in the PDM"},
  };
  for (const PlaceholderCase& c : cases) check(c);
}

TEST(EventPlaceholdersTest, OnlyTheFirstOccurrenceOfEachIsReplaced) {
  // "Row __" and "row __" are separate spellings, and the lower-case one is filled although the
  // other stands first, so position in the text does not decide between them.
  check({"Row __ and row __", 1, "Row __ and row 2"});
  check({"SRMONROW __ and SRMONROW __", flagged(at_row(0)), "SRM on row 1 and SRMONROW __"});
}

}  // namespace
