// The kDose HD, insecticide and boundary side of the field setup screen:
// the notes before the file lists, an attribute per qualifying product and
// per named insecticide section, the boundary list without ".xml" sources,
// and a boundary without attributes stored with "None".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "geo/prescription/shapefile_fixture.h"
#include "gui/config_screen/field_setup_fixture.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using Screen = ConfigFieldScreen;
using FertilityProduct = veltrin::config::PlanterConfig_Fertility_Product;

// Fertility product 0 is not kDose-controlled, product 1 is, without a
// blend name; three insecticide sections, only the first with a product.
veltrin::config::PlanterConfig products() {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(0);
  auto* fertility = config.mutable_fertility();
  fertility->add_product()->set_control_style(FertilityProduct::CONTROL_STYLE_MERIDOX);
  fertility->add_product()->set_control_style(FertilityProduct::CONTROL_STYLE_KDOSE_HD);
  auto* insecticide = config.mutable_insecticide();
  insecticide->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
  insecticide->add_section()->mutable_product()->set_name("Force");
  insecticide->add_section();
  insecticide->add_section();
  return config;
}

class ConfigFieldProductsTest : public FieldSetupTest {
 protected:
  void SetUp() override {
    FieldSetupTest::SetUp();
    if (IsSkipped()) return;
    fill_store();
    write_test_prescription("mapping/rx_a");
    std::filesystem::create_directories("mapping");
    write_file_text("mapping/plan.xml", "<xml/>");
    write_file_text("mapping/bare.shp", "not a shapefile");
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      for (pb::FieldConfig& field : *cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field()) {
        if (field.uuid() == kNorthUuid) field.set_prescription_name("M/rx_a");
      }
    }
    browse(kNorthUuid);
    use_config(products());
  }
  static Screen& shown_screen() { return shown_from<Screen>(11, 49); }
  static std::vector<std::string> rows(Screen& screen) {
    std::vector<std::string> names;
    SelectionWindow& editor = screen.selection_window();
    for (int row = 0; row < editor.row_count(); ++row) names.push_back(editor.text_at(row, 0));
    return names;
  }
  static void accept(Screen& screen, const std::string& text) {
    SelectionWindow& editor = screen.selection_window();
    for (int row = 0; row < editor.row_count(); ++row) {
      if (editor.text_at(row, 0) == text) editor.select_row(row);
    }
    ASSERT_EQ(editor.selected_text(), text);
    tap_enter();
  }
  static pb::FieldConfig north() {
    pb::FieldConfig field;
    EXPECT_TRUE(stored_field(kNorthUuid, &field));
    return field;
  }
};

TEST_F(ConfigFieldProductsTest, TheMainViewShowsTheProductPanelsWhenTheyApply) {
  Screen& screen = shown_screen();
  for (int b : {Screen::kInsecticideButton, Screen::kKDoseButton, Screen::kBoundaryButton})
    EXPECT_EQ(screen.button(b).style(), 10) << b;
  EXPECT_EQ(text_in(screen.button(Screen::kPrescriptionButton).label_box()), "Seeding Prescription");
  EXPECT_EQ(text_in(screen.text_box(1)), "Force");
  use_config(veltrin::config::PlanterConfig());
  EXPECT_EQ(screen.button(Screen::kKDoseButton).style(), kHiddenButtonStyle);
  EXPECT_EQ(screen.button(Screen::kInsecticideButton).style(), kHiddenButtonStyle);
  EXPECT_EQ(text_in(screen.button(Screen::kPrescriptionButton).label_box()), "Prescription");
}

TEST_F(ConfigFieldProductsTest, TheKDoseAttributeIsAskedForTheQualifyingProductOnlyAndStored) {
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    for (pb::FieldConfig& field : *cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field()) {
      if (field.uuid() == kNorthUuid) field.set_insecticide_prescription_name("M/other");
    }
  }
  browse(kNorthUuid);
  Screen& screen = shown_screen();
  tap_rect(screen.button(Screen::kKDoseButton).rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Note:  The system currently only supports kDose HD variable "
                                                       "rate control if the kDose HD prescription is the same as the "
                                                       "seeding prescription."});
  ASSERT_EQ(screen.current_item(), Screen::kKDoseFiles);
  EXPECT_EQ(rows(screen)[0], "** None ** (No kDose HD Prescription Map)");
  accept(screen, "rx_a");
  ASSERT_EQ(screen.current_item(), Screen::kKDoseAttribute);
  EXPECT_EQ(screen.current_product(), 1);
  EXPECT_EQ(text_in(screen.selection_window().title_box()), "Select Product 2 Prescription Attribute");
  accept(screen, "FERT");
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  const StoreOutcome outcome = run_store_operations();
  EXPECT_EQ(outcome.notices, std::vector<std::string>{"Since the system currently only supports one unique "
                                                      "prescription name, the kRotor Insecticide prescription has "
                                                      "been cleared."});
  const pb::FieldConfig field = north();
  EXPECT_EQ(field.kdose_prescription_name(), "M/rx_a");
  ASSERT_EQ(field.kdose_prescription_attribute_size(), 2);
  EXPECT_EQ(field.kdose_prescription_attribute(0), "");
  EXPECT_EQ(field.kdose_prescription_attribute(1), "FERT");
  EXPECT_TRUE(field.insecticide_prescription_name().empty());
}

TEST_F(ConfigFieldProductsTest, OnlyTheNamedInsecticideSectionIsAskedBeforeTheStore) {
  Screen& screen = shown_screen();
  tap_rect(screen.button(Screen::kInsecticideButton).rect());
  ASSERT_EQ(popup_messages().size(), 1u);
  ASSERT_EQ(screen.current_item(), Screen::kInsecticideFiles);
  accept(screen, "rx_a");
  ASSERT_EQ(screen.current_item(), Screen::kInsecticideAttribute);
  EXPECT_EQ(text_in(screen.selection_window().title_box()), "Select Force Prescription Attribute");
  accept(screen, "SEED_RATE");
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  EXPECT_TRUE(run_store_operations().notices.empty());
  const pb::FieldConfig field = north();
  EXPECT_EQ(field.insecticide_prescription_name(), "M/rx_a");
  ASSERT_GE(field.insecticide_prescription_attribute_size(), 1);
  EXPECT_EQ(field.insecticide_prescription_attribute(0), "SEED_RATE");
  EXPECT_EQ(text_in(screen.text_box(2)), "SEED_RATE");
}

TEST_F(ConfigFieldProductsTest, TheBoundaryListHidesXmlAndStoresTheChosenAttribute) {
  Screen& screen = shown_screen();
  tap_rect(screen.button(Screen::kBoundaryButton).rect());
  ASSERT_EQ(screen.current_item(), Screen::kBoundaryFiles);
  const std::vector<std::string> listed = rows(screen);
  EXPECT_EQ(listed[0], "** None ** (No Boundary File)");
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "plan.xml"), 0);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "rx_a"), 1);
  accept(screen, "rx_a");
  ASSERT_EQ(screen.current_item(), Screen::kBoundaryAttribute);
  accept(screen, "FERT");
  run_store_operations();
  EXPECT_EQ(north().boundary_name(), "M/rx_a");
  EXPECT_EQ(north().boundary_attribute(), "FERT");
  EXPECT_EQ(text_in(screen.button(Screen::kBoundaryButton).value_box()), "rx_a");
}

TEST_F(ConfigFieldProductsTest, ABoundaryWithoutAttributesIsStoredWithNone) {
  Screen& screen = shown_screen();
  screen.select_item(Screen::kBoundaryFiles, -1, 1);
  accept(screen, "bare");
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  run_store_operations();
  EXPECT_EQ(north().boundary_name(), "M/bare");
  EXPECT_EQ(north().boundary_attribute(), "None");
}

// Polygons without their attribute table: a boundary, not a prescription.
TEST_F(ConfigFieldProductsTest, AShapefileWithoutItsTableIsRefusedOnlyAsAPrescription) {
  shapefile_fixture::write_shapes("mapping/polygons", {{shapefile_fixture::square_ring(41.0, -93.0, 0.01, true)}});
  Screen& screen = shown_screen();
  screen.select_item(Screen::kPrescriptionFiles, -1, 1);
  accept(screen, "polygons");
  EXPECT_EQ(screen.current_item(), Screen::kPrescriptionFiles);
  const std::vector<std::string> notices = popup_messages();
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), "Error, no attributes to map. At least one attribute is required for prescription files.");
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
  EXPECT_EQ(north().prescription_name(), "M/rx_a");

  screen.select_item(Screen::kMainView, -1, 0);
  screen.select_item(Screen::kBoundaryFiles, -1, 1);
  accept(screen, "polygons");
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  run_store_operations();
  EXPECT_EQ(north().boundary_name(), "M/polygons");
  EXPECT_EQ(north().boundary_attribute(), "None");
}

TEST_F(ConfigFieldProductsTest, TheBoundaryStaysWhileTheActiveFieldRecordsOne) {
  gui_data()->set_boundary_state(2);
  Screen& screen = shown_screen();
  tap_rect(screen.button(Screen::kBoundaryButton).rect());
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"The boundary cannot be changed while a boundary is being recorded."});
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
}

}  // namespace
}  // namespace Gui::test
