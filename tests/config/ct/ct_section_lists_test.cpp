// The lists of the sections from GPS to advanced: forced copies hold every
// field and white out every empty list, added elements hold their defaults,
// and a white-out collected at the root empties exactly the list it names.
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WhiteOuts.pb.h"
#include "config/ct/ct_message_bytes.h"
#include "config/ct/ct_sections_tree.h"
#include "ct_generated/ct_field_tables.h"

namespace veltrin::config {
namespace {

namespace pb = google::protobuf;

// "tag" for a white-out of the message itself, "tag@step,step" otherwise; a
// step into a list element carries ":index".
std::string white_out_text(const WhiteOutList& list) {
  // Entries are joined with single spaces in collection order, so the expected strings in the
  // tests below check the order of the white-outs as well as their content. An empty list gives an
  // empty string.
  std::string text;
  for (const WhiteOut& white_out : list.white_out()) {
    if (!text.empty()) text += ' ';
    text += std::to_string(white_out.field_tag());
    for (int i = 0; i < white_out.path_size(); ++i) {
      const WhiteOutField& step = white_out.path(i);
      // The first step follows "@" and later ones a comma. Steps print in stored order, which runs
      // from the innermost message outwards, so a list 1 inside sub-message 5 reads "1@5".
      text += (i == 0 ? "@" : ",") + std::to_string(step.field_tag());
      // Testing has_index rather than a non-zero index keeps element 0 apart from a singular step:
      // the first element of list 18 prints "18:0", a plain sub-message 18 prints "18".
      if (step.has_index()) text += ":" + std::to_string(step.index());
    }
  }
  return text;
}

// Every singular field of the message and of its sub-messages is held; every
// list is empty.
testing::AssertionResult holds_every_field(const pb::Message& message, const CTMessageTable& table) {
  // Walks the generated table rather than the descriptor, so a field that the table lacks is not
  // checked here. The descriptor only supplies the handle that reflection needs.
  const pb::Reflection* reflection = message.GetReflection();
  for (const CTFieldInfo& info : table.fields) {
    const pb::FieldDescriptor* field = message.GetDescriptor()->FindFieldByNumber(info.number);
    if (info.repeated) {
      // Repeated fields have no presence in protobuf, so their size is checked instead, and the
      // continue keeps them away from the presence test below.
      if (reflection->FieldSize(message, field) != 0) return testing::AssertionFailure() << info.name << " not empty";
      continue;
    }
    // Presence is tested before descending, because reflection returns a default instance for an
    // unset sub-message and the failure would then be blamed on one of its fields.
    if (!info.present(message)) return testing::AssertionFailure() << info.name << " not held";
    if (info.child != nullptr) {
      // A failure inside a sub-message gains one " in name" on each level as the recursion
      // unwinds, so the message reads from the innermost field outwards.
      testing::AssertionResult child = holds_every_field(reflection->GetMessage(message, field), *info.child);
      if (!child) return child << " in " << info.name;
    }
  }
  return testing::AssertionSuccess();
}

// Finds the field table of a section through its field number in the root table. The number must
// belong to a message field, since child is dereferenced without a check.
const CTMessageTable& section_table(int root_field) {
  for (const CTFieldInfo& info : CTPlanterConfig_table.fields) {
    if (info.number == root_field) return *info.child;
  }
  // An unknown number throws, which googletest reports as a failure of the running test instead of
  // letting it go on with a wrong table.
  throw std::out_of_range("no such section");
}

// The accessor is a template argument, so each instantiation is an ordinary function and fits the
// plain function pointer in the case table.
template <auto mutable_section>
std::string copy_then_collect(SectionsTree& t, bool force) {
  auto& section = *(t.root.*mutable_section)();
  section.copy_base_to_overlay(force);
  WhiteOutList white_outs;
  // Collecting from the section rather than the root leaves the section's own step out of the
  // paths: a list held directly by the section prints as a bare tag such as "7".
  section.collect_white_outs(white_outs);
  return white_out_text(white_outs);
}

TEST(CTSectionLists, ForcedCopyOverAnEmptyBaseHoldsEveryFieldAndWhitesOutEveryList) {
  struct Case {
    int root_field;
    std::string (*copy)(SectionsTree&, bool);
    const char* white_outs;
  };
  // Each string lists the section's own lists by tag. Sensors is the one case with paths: "1@5 1@7
  // 1@8 1@9" is list 1 in each of four sub-messages.
  const Case cases[] = {
      {PlanterConfig::kGpsFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_gps>, ""},
      {PlanterConfig::kTractorFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_tractor>, ""},
      {PlanterConfig::kPlanterFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_planter>, "7 15 16 18"},
      {PlanterConfig::kPopulationFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_population>, "2 3 4 5"},
      {PlanterConfig::kVariableRateFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_variable_rate>,
       "1 2 3 18 19"},
      {PlanterConfig::kSwathControlFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_swath_control>, "4 5"},
      {PlanterConfig::kSensorsFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_sensors>, "1@5 1@7 1@8 1@9"},
      {PlanterConfig::kPdmFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_pdm>, ""},
      {PlanterConfig::kSrmFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_srm>, ""},
      {PlanterConfig::kLintrelFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_lintrel>, "1"},
      {PlanterConfig::kKrotorFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_krotor>, ""},
      {PlanterConfig::kDownForceFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_down_force>, ""},
      {PlanterConfig::kNimbrelFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_nimbrel>, "15"},
      {PlanterConfig::kKalvornFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_kalvorn>, "5"},
      {PlanterConfig::kVelloxFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_vellox>, "6"},
      {PlanterConfig::kWeightManagementFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_weight_management>, ""},
      {PlanterConfig::kPlanterControlFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_planter_control>, ""},
      {PlanterConfig::kAdvancedFieldNumber, copy_then_collect<&CTPlanterConfig::mutable_advanced>, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root_field);
    SectionsTree tree;
    // The unforced copy must run first on the fresh tree, as the forced one fills the overlay and
    // would hide anything created here.
    EXPECT_EQ(c.copy(tree, false), "");
    EXPECT_EQ(tree.overlay.ByteSizeLong(), 0u) << "a copy without force over an empty base made an overlay";

    EXPECT_EQ(c.copy(tree, true), c.white_outs);
    const pb::FieldDescriptor* field = PlanterConfig::descriptor()->FindFieldByNumber(c.root_field);
    // Fatal on purpose: without the section in the overlay, GetMessage below would look at a
    // default instance. A failure ends the whole test, so later sections are not tried.
    ASSERT_TRUE(tree.overlay.GetReflection()->HasField(tree.overlay, field));
    EXPECT_TRUE(
        holds_every_field(tree.overlay.GetReflection()->GetMessage(tree.overlay, field), section_table(c.root_field)));
  }
}

// An element added to an empty list holds every field explicitly, with the
// element type's defaults; its own lists are materialised and empty.
TEST(CTSectionLists, AddedElementHoldsEveryDefaultExplicitly) {
  struct Case {
    const char* name;
    const pb::Message& (*add)(SectionsTree&);
    const CTMessageTable& table;
    const char* white_outs;  // of the section afterwards
  };
  // Only the drive section has a list of its own. "13@18:0" is list 13 in element 0 of list 18,
  // index 0 because the element is the first one added to a fresh tree.
  const Case cases[] = {
      {"sidedress drive section",
       [](SectionsTree& t) -> const pb::Message& { return *t.variable_rate.add_sidedress_drive_section()->overlay(); },
       PlanterConfig_VariableRate_CTDriveSection_table, "13@18:0"},
      {"planting serial drive",
       [](SectionsTree& t) -> const pb::Message& { return *t.variable_rate.add_planting_serial_drive()->overlay(); },
       PlanterConfig_VariableRate_CTSerialDrive_table, ""},
      {"control factors",
       [](SectionsTree& t) -> const pb::Message& { return *t.nimbrel.add_control_factors()->overlay(); },
       PlanterConfig_Nimbrel_CTControlFactors_table, ""},
      {"row override", [](SectionsTree& t) -> const pb::Message& { return *t.vellox.add_row_override()->overlay(); },
       PlanterConfig_Vellox_CTRowOverride_table, ""},
      {"retrovel row",
       [](SectionsTree& t) -> const pb::Message& { return *t.sensors.mutable_retrovel()->add_row()->overlay(); },
       PlanterConfig_PlanterSensors_Retrovel_CTRow_table, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionsTree tree;
    // The reference returned by add points to the element's overlay message, so this inspects what
    // was really written and not values read through the wrapper's fallbacks.
    EXPECT_TRUE(holds_every_field(c.add(tree), c.table));
    WhiteOutList white_outs;
    // All four sections collect into the same list, each adding to what is there. A white-out in a
    // section other than the edited one would therefore show up in the text too.
    tree.variable_rate.collect_white_outs(white_outs);
    tree.sensors.collect_white_outs(white_outs);
    tree.nimbrel.collect_white_outs(white_outs);
    tree.vellox.collect_white_outs(white_outs);
    EXPECT_EQ(white_out_text(white_outs), c.white_outs);
  }
}

// Complements the presence check above with actual values, read from the overlay message of each
// new element.
TEST(CTSectionLists, AddedElementsCarryTheDefaultsOfTheirType) {
  SectionsTree tree;
  const PlanterConfig_VariableRate_DriveSection& drive = *tree.variable_rate.add_sidedress_drive_section()->overlay();
  EXPECT_EQ(drive.rows(), PlanterConfig::ACTIVE_ROWS_NONE);
  EXPECT_EQ(drive.encoder_pulses_per_rev(), 100u);
  EXPECT_EQ(drive.gear_ratio(), 3.0f);
  EXPECT_EQ(drive.pump_liquid_ratio(), 0.1f);
  EXPECT_EQ(tree.variable_rate.add_sidedress_serial_drive()->overlay()->base_population(), 32000.0);

  const PlanterConfig_Nimbrel_ControlFactors& factors = *tree.nimbrel.add_control_factors()->overlay();
  EXPECT_EQ(factors.integral_down(), 5.0f);
  EXPECT_EQ(factors.integral_lift(), 1.0f);
  EXPECT_EQ(factors.ground_contact(), 20.0f);
  EXPECT_EQ(factors.proportional(), 15.0f);
  // Confirms that the element was added to the section's own overlay list, exactly once, and is
  // not a detached message.
  ASSERT_EQ(tree.overlay.nimbrel().control_factors_size(), 1);

  const PlanterConfig_Vellox_RowOverride& row = *tree.vellox.add_row_override()->overlay();
  // The new row override starts at -1, not at protobuf's implicit 0, so the default has to be
  // written explicitly to be seen.
  EXPECT_EQ(row.planter_row(), -1);
  EXPECT_EQ(row.ground_speed_offset(), -3.553f);
  EXPECT_EQ(row.ground_speed_gain(), 9.156f);
}

// Emptying one element's list: collected at the root the white-out names the
// population section, the element and the list; applied to a fresh tree over
// the same configuration it empties that element's list only.
TEST(CTSectionLists, WhiteOutOfOneRowListElementEmptiesOnlyThatElement) {
  PlanterConfig stored;
  for (int i = 0; i < 3; ++i) {
    PlanterConfig_Population_RowList& rows = *stored.mutable_population()->add_row_list();
    rows.add_row_active(true);
    // Each element gets two entries, and only the middle one holds true twice. The sizes are
    // equal, so an emptied list stands out as 0 against 2.
    rows.add_row_active(i == 1);
  }
  SectionsTree editing(stored);
  editing.population.mutable_row_list(1)->mutable_cleared_row_active();
  WhiteOutList at_root;
  // Collected at the root, the path also carries the population step, which apply_white_out on the
  // root needs to find the section.
  editing.root.collect_white_outs(at_root);
  // Comparing the serialized bytes pins the order of the steps, the element index and the number
  // of white-outs in one check.
  EXPECT_EQ(message_hex_bytes(at_root), "0a 0c 0a 04 08 05 10 01 0a 02 08 04 10 01");

  // A second tree over the same configuration shares none of the first tree's edits, so whatever
  // changes in it comes from the white-out alone.
  SectionsTree applying(stored);
  // The loop variable is a copy, so at_root stays as collected for the comparison at the end,
  // whatever applying does to its argument.
  for (WhiteOut white_out : at_root.white_out()) applying.root.apply_white_out(white_out);
  EXPECT_EQ(applying.population.row_list(0).row_active_size(), 2);
  EXPECT_EQ(applying.population.row_list(1).row_active_size(), 0);
  EXPECT_EQ(applying.population.row_list(2).row_active_size(), 2);
  WhiteOutList collected;
  applying.root.collect_white_outs(collected);
  // Round trip: collecting from the tree that received the white-out must give back the same
  // bytes, so nothing is lost or added on the way.
  EXPECT_EQ(message_hex_bytes(collected), message_hex_bytes(at_root));
}

// A white-out has exactly one effect: the list its path leads to is emptied,
// and a path that names a sub-message without that list changes nothing.
TEST(CTSectionLists, WhiteOutEmptiesOnlyTheListItsPathNames) {
  struct Case {
    const char* name;
    std::vector<uint32_t> path;  // singular steps from the root inward
    uint32_t field_tag;
    const char* sizes;  // load, depth, firmer, Retrovel rows; Kalvorn row switches
  };
  // Tag 1 appears with several paths to show that the path picks the list. The three cases that
  // expect "2 2 2 2 3" lead to a message without the named list and must leave all sizes alone.
  const Case cases[] = {
      {"load rows", {PlanterConfig::kSensorsFieldNumber, 5}, 1, "0 2 2 2 3"},
      {"depth rows", {PlanterConfig::kSensorsFieldNumber, 7}, 1, "2 0 2 2 3"},
      {"Retrovel rows", {PlanterConfig::kSensorsFieldNumber, 9}, 1, "2 2 2 0 3"},
      {"lift switch has no rows", {PlanterConfig::kSensorsFieldNumber, 4}, 1, "2 2 2 2 3"},
      {"sensors hold no list 1 themselves", {PlanterConfig::kSensorsFieldNumber}, 1, "2 2 2 2 3"},
      {"Kalvorn row switches", {PlanterConfig::kKalvornFieldNumber}, 5, "2 2 2 2 0"},
      {"Kalvorn test holds no list", {PlanterConfig::kKalvornFieldNumber, 17}, 5, "2 2 2 2 3"},
  };
  PlanterConfig stored;
  PlanterConfig_PlanterSensors& sensors = *stored.mutable_sensors();
  for (int i = 0; i < 2; ++i) {
    sensors.mutable_load()->add_row();
    sensors.mutable_depth()->add_row();
    sensors.mutable_firmer()->add_row();
    sensors.mutable_retrovel()->add_row();
  }
  // Three switches against two rows elsewhere make the Kalvorn count distinguishable in the sizes
  // string.
  for (bool enabled : {true, false, true}) stored.mutable_kalvorn()->add_row_enabled(enabled);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tree for each case keeps a list emptied by one case from being counted in the next.
    SectionsTree tree(stored);
    WhiteOut white_out;
    white_out.set_field_tag(c.field_tag);
    // The table writes paths from the root inward, but a white-out stores the innermost step
    // first, hence the reverse iteration: {sensors, 5} becomes step 5, then sensors.
    for (auto step = c.path.rbegin(); step != c.path.rend(); ++step) white_out.add_path()->set_field_tag(*step);
    tree.root.apply_white_out(white_out);
    // Sizes are read through the wrappers, so they combine stored lists with the white-out. For
    // the load case the two stored rows read as 0 and the rest keep their counts, giving "0 2 2 2
    // 3".
    const std::string sizes =
        std::to_string(tree.sensors.load().row_size()) + " " + std::to_string(tree.sensors.depth().row_size()) + " " +
        std::to_string(tree.sensors.firmer().row_size()) + " " + std::to_string(tree.sensors.retrovel().row_size()) +
        " " + std::to_string(tree.kalvorn.row_enabled_size());
    EXPECT_EQ(sizes, c.sizes);
  }
}

}  // namespace
}  // namespace veltrin::config
