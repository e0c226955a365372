// The kRotor insecticide setup screen (window 28): the sections' products,
// rows and calibration masses, the product search over a generated
// catalogue with its excluded products, companies and "DISABLE SECTION",
// the Low Flow warning and the metric calibration mass.
#include "gui/row_drives/config_krotor_insecticide_setup_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/product_catalogue_writer.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::catalogue_files::WrittenProductCatalogue;
using Insecticide = veltrin::config::PlanterConfig_Insecticide;
using SetupScreen = ConfigKRotorInsecticideSetupScreen;

constexpr int kSetupWindow = 28;
// Compared as a whole with the popup's message, so a change to the wording or punctuation on the
// screen has to be made here too.
constexpr const char* kLowFlowWarning =
    "Low Flow Meter is required for applying Aztec HC. Verify Low Flow meter is installed and select Low Flow meter "
    "under Meter Type.";

// Aztec HC (11320) of one company, Aztec Force of two, an excluded Aztec.
WrittenProductCatalogue setup_catalogue() {
  // Each product refers to its companies by position in the company list, not by id: {0, 1} means
  // Amvac and Syngenta, whose ids are 7 and 8. The 2 of the last product keeps it out of the
  // search results; the other two have 0 there.
  return {{{11320, "Aztec HC", 0, {0}}, {200, "Aztec Force", 0, {0, 1}}, {300, "Aztec Withheld", 2, {0}}},
          {{7, "Amvac"}, {8, "Syngenta"}},
          0};
}

// Section A holds Force of Syngenta on the left rows with no calibration
// mass; section B none.
PlanterConfig setup_planter() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(8);
  Insecticide& insecticide = *config.mutable_insecticide();
  insecticide.set_insecticide_system(Insecticide::KROTOR_INSECTICIDE);
  Insecticide::InsecticideSection& a = *insecticide.add_section();
  // Id 200 is Aztec Force in setup_catalogue(). The company is given by name alone. The
  // calibration mass and the meter type stay unset, and the first test relies on what the screen
  // shows for them.
  a.mutable_product()->set_id(200);
  a.mutable_product()->set_name("Aztec Force");
  a.mutable_product()->mutable_company()->set_name("Syngenta");
  a.set_rows_active(PlanterConfig::ACTIVE_ROWS_LEFT);
  // An empty second section: it has no product, so its row and mass buttons start out invalid, and
  // tests that need an unset section use index 1.
  insecticide.add_section();
  return config;
}

// Runs each test in a temporary working directory which holds a generated product catalogue, so
// the search results depend on setup_catalogue() alone.
class InsecticideSetupTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    std::filesystem::create_directories(folder_.file("hybrids"));
    const std::vector<uint8_t> bytes = veltrin::config::catalogue_files::write_product_catalogue(setup_catalogue());
    // The stream is a temporary and closes at the end of this statement, so the whole catalogue is
    // on disk before a test shows the screen.
    std::ofstream(folder_.file("hybrids/products.ipdb"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Shows the screen with the given configuration, then throws away the popups and changes that
  // showing it may have caused. What a test later reads from popup_messages() or committed()
  // therefore comes from its own taps.
  SetupScreen& shown(const PlanterConfig& config, int param2 = 0) {
    use_config(config);
    SetupScreen& screen = shown_from<SetupScreen>(31, kSetupWindow, -1, param2);
    drain();
    take_posted_popups();
    committed();
    return screen;
  }
  static std::string value_of(SetupScreen& screen, int button) { return text_in(screen.button(button).value_box()); }
  // Opens the product search of a section: button 4 belongs to section 0, button 5 to section 1. A
  // failed ASSERT here returns from this helper alone, so the calling test still runs on.
  static void open_search(SetupScreen& screen, int section) {
    tap_rect(screen.button(4 + section).rect());
    ASSERT_EQ(screen.selection_window().active_item(), SetupScreen::kProductSearch);
    ASSERT_EQ(screen.edited_section(), section);
  }

  // Must be declared before in_folder_, which takes its path when it is constructed. Members are
  // destroyed in reverse order, so in_folder_ goes first and the folder after it.
  TempDir folder_;
  ScopedWorkingDir in_folder_{folder_.path()};
};

// Buttons are numbered by kind and then by section: 7 and 8 hold the rows, 10 and 11 the
// calibration mass of sections A and B. A section with a product shows its name and company in its
// box; one without shows its letter, and its buttons are invalid.
TEST_F(InsecticideSetupTest, SectionsShowTheirProductRowsAndMass) {
  SetupScreen& screen = shown(setup_planter());
  EXPECT_STREQ(screen.title_box().text(), "kRotor Insecticide Setup");
  EXPECT_EQ(text_in(screen.box(3)), "Insecticide Section Setup");
  EXPECT_EQ(text_in(screen.box(0)), "Aztec Force\nSyngenta");
  EXPECT_EQ(value_of(screen, 7), "Left");
  // The mass was never set and reads as zero, which the screen marks with white text on red.
  EXPECT_EQ(value_of(screen, 10), "0.00 lbs");
  EXPECT_EQ(screen.button(10).value_box().bg(), (RgbColor{1, 0, 0}));
  EXPECT_EQ(screen.button(10).value_box().fg(), kWhite);
  EXPECT_EQ(text_in(screen.box(1)), "Insecticide B");
  EXPECT_EQ(value_of(screen, 8), "-");
  EXPECT_FALSE(screen.button(8).is_valid());
  EXPECT_FALSE(screen.button(11).is_valid());
  EXPECT_EQ(value_of(screen, 0), "VT Standard");

  ImageSurface image;
  screen.draw(image.cr());
  // Checks the same red in the drawn image: the colour's parts run from 0 to 1, the pixel's from 0
  // to 255, so {1, 0, 0} becomes {255, 0, 0}.
  const Rect& mass = screen.button(10).value_box().rect();
  EXPECT_EQ(image.at(mass.x + 3, mass.y + 3), (Pixel{255, 0, 0}));
  EXPECT_EQ(image.at(screen.box(0).rect().x + 2, screen.box(0).rect().y + 2), (Pixel{255, 0, 255}));
}

TEST_F(InsecticideSetupTest, TheSearchLeavesOutExcludedProductsAndOffersToDisableTheSection) {
  SetupScreen& screen = shown(setup_planter());
  open_search(screen, 0);
  // The section's product name is the first query.
  EXPECT_EQ(screen.results().size(), 1u);
  // Three catalogue names contain the word, but the excluded product is dropped, which leaves
  // Aztec HC and Aztec Force.
  screen.search("aztec");
  EXPECT_EQ(screen.results().size(), 2u);  // the withheld one is gone
  EXPECT_EQ(screen.results_notice(), nullptr);
  // An excluded product gives the same notice as a name that isn't in the catalogue, while an
  // empty query asks for input instead.
  screen.search("withheld");
  EXPECT_STREQ(screen.results_notice(), "No products match your search");
  screen.search("");
  EXPECT_STREQ(screen.results_notice(), "To search, please enter the product name below");

  // "DISABLE SECTION" follows the last result of a section with a product.
  screen.search("aztec");
  // The two results take cells 0 and 1, so cell 2 is the one that disables the section.
  screen.choose_result_cell(2);
  const std::vector<PlanterConfig> changes = committed();
  // Disabling arrives as three separate changes in a fixed order: the product is cleared to id -1
  // and an empty name, then the application rate and the calibration mass go to zero.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].insecticide().section(0).product().id(), -1);
  EXPECT_TRUE(changes[0].insecticide().section(0).product().name().empty());
  EXPECT_DOUBLE_EQ(changes[1].insecticide().section(0).application_rate(), 0.0);
  EXPECT_DOUBLE_EQ(changes[2].insecticide().section(0).cal_mass(), 0.0);
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

// The warning informs but doesn't block: the popup appears, the product is still written and the
// search closes. Its single company is taken over without asking, with the name and id from the
// catalogue.
TEST_F(InsecticideSetupTest, AztecHcWithoutTheLowFlowMeterWarnsAndIsSetAllTheSame) {
  SetupScreen& screen = shown(setup_planter());
  open_search(screen, 1);
  // Lower case finds "Aztec HC", so the search ignores case.
  screen.search("hc");
  ASSERT_EQ(screen.results().size(), 1u);
  screen.choose_result_cell(0);
  EXPECT_EQ(popup_messages(), std::vector<std::string>{kLowFlowWarning});
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& product = changes[0].insecticide().section(1).product();
  EXPECT_EQ(product.id(), 11320);
  EXPECT_EQ(product.name(), "Aztec HC");
  EXPECT_EQ(product.company().name(), "Amvac");
  EXPECT_EQ(product.company().id(), 7);
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

// With two companies the choice can't be finished in the search, so a company list follows. Going
// back from it returns to the search and must keep the edited section, or the product would land
// in the wrong one.
TEST_F(InsecticideSetupTest, AProductOfTwoCompaniesAsksForTheCompany) {
  SetupScreen& screen = shown(setup_planter());
  open_search(screen, 1);
  screen.search("force");
  screen.choose_result_cell(0);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), SetupScreen::kCompanyList);
  ASSERT_EQ(editor.row_count(), 2);
  EXPECT_EQ(editor.text_at(1, 0), "Syngenta");
  screen.back();
  EXPECT_EQ(editor.active_item(), SetupScreen::kProductSearch);
  EXPECT_EQ(screen.edited_section(), 1);
}

TEST_F(InsecticideSetupTest, VtStandardWithAztecHcWarnsAndSetsTheMeter) {
  PlanterConfig config = setup_planter();
  config.mutable_insecticide()->set_meter_type(Insecticide::VELTRIN_LOW_FLOW);
  // Just the id changes; the name stays "Aztec Force". The warning therefore has to come from the
  // id.
  config.mutable_insecticide()->mutable_section(0)->mutable_product()->set_id(11320);
  SetupScreen& screen = shown(config);
  tap_rect(screen.button(0).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), SetupScreen::kMeterTypeList);
  ImageSurface image;
  screen.draw(image.cr());
  // Row 0 is the standard meter. As with Aztec HC chosen in the search, the warning doesn't hold
  // back the change.
  tap_rect(editor.place_of(0));
  EXPECT_EQ(popup_messages(), std::vector<std::string>{kLowFlowWarning});
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].insecticide().meter_type(), Insecticide::VELTRIN);
}

TEST_F(InsecticideSetupTest, AMetricCalibrationMassIsStoredInPounds) {
  PlanterConfig config = setup_planter();
  config.mutable_insecticide()->mutable_section(0)->set_cal_mass(0.5);
  // The configuration keeps pounds whatever units are shown: 0.5 lbs / 2.2046 = 0.2268, shown as
  // 0.23 kg. On the way back, 0.40 kg is multiplied by the same factor and stored as about 0.882
  // lbs.
  post_units(true);
  SetupScreen& screen = shown(config);
  EXPECT_EQ(value_of(screen, 10), "0.23 kg");
  tap_rect(screen.button(10).rect());
  ASSERT_EQ(screen.selection_window().active_item(), SetupScreen::kCalMassEntry);
  screen.selection_window().set_edit_text(-1, "0.40");
  tap_enter();
  EXPECT_TRUE(popup_messages().empty());
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_DOUBLE_EQ(changes[0].insecticide().section(0).cal_mass(), 0.40 * 2.204585552215576);
  // Puts the units back to those the other tests here expect, such as "0.00 lbs".
  post_units(false);
}

TEST_F(InsecticideSetupTest, ChoosingListRowsOpensTheSectionsRowList) {
  SetupScreen& screen = shown(setup_planter());
  tap_rect(screen.button(7).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), SetupScreen::kActiveRowsList);
  ImageSurface image;
  screen.draw(image.cr());
  // Row 6 doesn't set the rows at once but opens a second list with one entry for each of the
  // planter's 8 rows. Going back returns to the first list, still for section 0.
  tap_rect(editor.place_of(6));
  ASSERT_EQ(editor.active_item(), SetupScreen::kRowList);
  EXPECT_EQ(editor.row_count(), 8);
  screen.back();
  EXPECT_EQ(editor.active_item(), SetupScreen::kActiveRowsList);
  EXPECT_EQ(screen.edited_section(), 0);
}

}  // namespace
}  // namespace Gui::test
