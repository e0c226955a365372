// Row numbers and section labels of the planter diagram: which labels are
// drawn, their texts, boxes and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/crops/hybrid_labels.h"
#include "gui/planter_diagram/diagram_canvas.h"
#include "gui/planter_diagram/planter_diagram.h"
#include "support/temp_dir.h"

namespace Gui {
namespace {

using diagram_test::Canvas;
using diagram_test::config_ref;
using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using Planter = veltrin::config::PlanterConfig_Planter;
using Product = veltrin::config::PlanterConfig_Fertility_Product;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using SwathControl = veltrin::config::PlanterConfig_SwathControl;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

// Builds planter configurations, draws the diagram on a canvas and checks the labels it reports,
// with pixel reads where the painting itself matters. drawn_labels() is filled by drawing, so the
// configuration and the sidedress flag are set first. Label boxes are in diagram units relative to
// the diagram's origin, whereas canvas pixels are absolute, so tests that read pixels add the
// origin themselves. Label colours run from 0 to 1 and canvas pixels from 0 to 255.
constexpr RgbColor kWhite{1, 1, 1};

// Sixteen single-frame rows; drawn at scale 1, 30 2/3 units apart from -240.
PlanterConfig sixteen_rows() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  return config;
}

// Rows taking the sections in order, `each` rows to a section.
template <typename List>
void add_sections(List* list, const std::vector<int>& sections, int each) {
  // Sections {0, 1} with 8 rows each put rows 0 to 7 in section 0 and rows 8 to 15 in section 1.
  // Rows past the end of the list get no entry at all.
  for (int section : sections) {
    for (int i = 0; i < each; ++i) list->Add(section);
  }
}

// Drives are appended, so a second call continues the numbering: one seeding drive followed by one
// in another state makes them drives 0 and 1.
void add_drives(VariableRate* rate, int count, DriveSection::State state) {
  for (int i = 0; i < count; ++i) rate->add_planting_drive_section()->set_state(state);
}

void add_serials(VariableRate* rate, const std::vector<bool>& enabled) {
  for (bool on : enabled) {
    rate->add_planting_serial_drive()->set_state(on ? SerialDrive::VR_SERIAL_STATE_ENABLED
                                                    : SerialDrive::VR_SERIAL_STATE_DISABLED);
  }
}

// The order is the one in which the labels were drawn, and the comparisons depend on it.
std::vector<std::string> texts(const PlanterDiagram& diagram) {
  std::vector<std::string> result;
  for (const DiagramLabel& label : diagram.drawn_labels()) result.push_back(label.text);
  return result;
}

class PlanterDiagramLabelsTest : public ::testing::Test {
 protected:
  // The folder is declared before the working-directory scope, so it is destroyed after it and
  // still exists when that scope ends.
  TempDir folder_;
  ScopedWorkingDir in_folder_{folder_.path()};
  Canvas canvas_;

  std::unique_ptr<PlanterDiagram> drawn(const PlanterConfig& config, bool product_sections = false,
                                        bool sidedress = false) {
    // The constructor takes its switches by position; the last one asks for product section
    // labels.
    auto diagram = std::make_unique<PlanterDiagram>(true, false, false, false, product_sections);
    diagram->set_configuration(config_ref(config));
    diagram->set_sidedress(sidedress);
    diagram->draw(canvas_.cr(), 0, 0, Canvas::kWidth, Canvas::kHeight);
    // A cairo context keeps its first error and ignores later drawing, so one check at the end
    // covers the whole draw.
    EXPECT_EQ(cairo_status(canvas_.cr()), CAIRO_STATUS_SUCCESS);
    return diagram;
  }
};

struct DriveLabelCase {
  const char* name;
  Planter::DriveSystem drive_system;
  // Section numbers in row order, each used for rows_each rows, so that the two multiply to
  // sixteen rows.
  std::vector<int> sections;
  int rows_each;
  int seeding_drives;
  std::vector<bool> serials;
  std::vector<std::string> texts;
};

TEST_F(PlanterDiagramLabelsTest, DriveSectionLabelsNameMotorsRateSectionsAndSerialDrives) {
  const auto ground = Planter::DRIVE_SYSTEM_GROUND;
  const auto krotor = Planter::DRIVE_SYSTEM_KROTOR;
  // Sections 0 to 5 are drives and 6 to 9 are serial drives, so 6 reads "Serial 1" and 9 "Serial
  // 4". The drive system decides between "Motor" and "Rate Section". With two rows to a section
  // the box is narrow and the text shrinks to "M1", "DS1" or "S1". A section whose drive is not
  // configured or not enabled, and numbers such as -1 or 10, get no label.
  const DriveLabelCase cases[] = {
      {"motors", ground, {0, 1}, 8, 2, {}, {"Motor 1", "Motor 2"}},
      {"electric drives", krotor, {0, 1}, 8, 2, {}, {"Rate Section 1", "Rate Section 2"}},
      {"serial drives", ground, {6, 9}, 8, 0, {true, false, false, true}, {"Serial 1", "Serial 4"}},
      {"narrow motors and serials",
       ground,
       {0, 1, 2, 3, 4, 5, 6, 7},
       2,
       6,
       {true, true},
       {"M1", "M2", "M3", "M4", "M5", "M6", "S1", "S2"}},
      {"narrow rate sections",
       Planter::DRIVE_SYSTEM_KSORT,
       {0, 1, 2, 3, 4, 5, 6, 7},
       2,
       6,
       {true, true},
       {"DS1", "DS2", "DS3", "DS4", "DS5", "DS6", "S1", "S2"}},
      {"a drive not configured", ground, {0, 1}, 8, 1, {}, {"Motor 1"}},
      {"a serial drive not enabled", ground, {6, 7}, 8, 0, {true, false}, {"Serial 1"}},
      {"no section, or one that is no drive", ground, {-1, 10}, 8, 6, {true, true, true, true}, {}},
  };
  for (const DriveLabelCase& c : cases) {
    PlanterConfig config = sixteen_rows();
    config.mutable_planter()->set_drive_system(c.drive_system);
    VariableRate* rate = config.mutable_variable_rate();
    add_sections(rate->mutable_row_section(), c.sections, c.rows_each);
    add_drives(rate, c.seeding_drives, DriveSection::VR_DRIVE_STATE_SEEDING);
    add_serials(rate, c.serials);
    const auto diagram = drawn(config);
    EXPECT_EQ(texts(*diagram), c.texts) << c.name;
  }
}

TEST_F(PlanterDiagramLabelsTest, DriveSectionThatIsNotSeedingHasNoLabel) {
  for (const auto state : {DriveSection::VR_DRIVE_STATE_DISABLED, DriveSection::VR_DRIVE_STATE_FLUID,
                           DriveSection::VR_DRIVE_STATE_GRANULAR}) {
    PlanterConfig config = sixteen_rows();
    VariableRate* rate = config.mutable_variable_rate();
    add_sections(rate->mutable_row_section(), {0, 1}, 8);
    // Drive 0 seeds and keeps its label, which shows that only the section of drive 1 is dropped
    // and not the whole row of labels.
    add_drives(rate, 1, DriveSection::VR_DRIVE_STATE_SEEDING);
    add_drives(rate, 1, state);
    const auto diagram = drawn(config);
    EXPECT_EQ(texts(*diagram), std::vector<std::string>{"Motor 1"}) << state;
  }
}

TEST_F(PlanterDiagramLabelsTest, SidedressModeReadsTheSidedressDrives) {
  PlanterConfig config = sixteen_rows();
  VariableRate* rate = config.mutable_variable_rate();
  rate->set_config_mode(VariableRate::VR_CONFIG_SIDEDRESS);
  add_sections(rate->mutable_row_section(), {0, 1}, 8);
  // Two planting drives but one sidedress drive are seeding. If the planting list were read,
  // "Motor 2" would appear as well.
  add_drives(rate, 2, DriveSection::VR_DRIVE_STATE_SEEDING);
  rate->add_sidedress_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  const auto diagram = drawn(config);
  EXPECT_EQ(texts(*diagram), std::vector<std::string>{"Motor 1"});
}

TEST_F(PlanterDiagramLabelsTest, LabelBoxesSpanTheirRowsAndHalfTheGapToTheNext) {
  PlanterConfig config = sixteen_rows();
  config.mutable_swath_control()->set_control_style(SwathControl::CONTROL_ROW_CLUTCHES);
  add_sections(config.mutable_swath_control()->mutable_row_swath_section(), {0}, 16);
  VariableRate* rate = config.mutable_variable_rate();
  add_sections(rate->mutable_row_section(), {0, 1}, 8);
  add_drives(rate, 2, DriveSection::VR_DRIVE_STATE_SEEDING);
  const auto diagram = drawn(config);
  ASSERT_EQ(diagram->drawn_labels().size(), 3u);
  const std::vector<DiagramLabel>& labels = diagram->drawn_labels();
  // Swath row: rows -240..220 and no neighbour. Drive row, 33 pixels lower:
  // rows -240..-25 and 5..220, a quarter of the 30-unit gap added outwards.
  EXPECT_EQ(labels[0].text, "1");
  // The first and last rows start 460 apart and a row is 20 wide, which gives 480. With no
  // neighbouring section nothing is added at the ends.
  EXPECT_EQ(labels[0].rect, (Rect{-240, 105, 480, 28}));
  EXPECT_EQ(labels[0].background, kWhite);
  EXPECT_EQ(labels[1].text, "Motor 1");
  // The rows span 215 plus the 20 of the last row, and 7.5 is added on both sides: 215 + 20 + 15 =
  // 250. The left edge, -240 - 7.5, becomes -248.
  EXPECT_EQ(labels[1].rect, (Rect{-248, 138, 250, 28}));
  EXPECT_EQ(labels[2].rect, (Rect{-3, 138, 250, 28}));
}

TEST_F(PlanterDiagramLabelsTest, SwathLabelsOnlyWithSwathControl) {
  // Swath sections are listed in both rounds, so the empty result comes from the disabled style
  // and not from a lack of sections.
  for (const auto style : {SwathControl::CONTROL_DISABLED, SwathControl::CONTROL_HYDRAULIC_DRIVE}) {
    PlanterConfig config = sixteen_rows();
    config.mutable_swath_control()->set_control_style(style);
    add_sections(config.mutable_swath_control()->mutable_row_swath_section(), {0, 1, 2, 3}, 4);
    const auto diagram = drawn(config);
    const std::vector<std::string> expected = style == SwathControl::CONTROL_DISABLED
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{"1", "2", "3", "4"};
    EXPECT_EQ(texts(*diagram), expected) << style;
  }
}

TEST_F(PlanterDiagramLabelsTest, LabelsCoverOnlyRowsTheListNames) {
  PlanterConfig config = sixteen_rows();
  config.mutable_swath_control()->set_control_style(SwathControl::CONTROL_ROW_CLUTCHES);
  add_sections(config.mutable_swath_control()->mutable_row_swath_section(), {0}, 4);
  const auto diagram = drawn(config);
  ASSERT_EQ(diagram->drawn_labels().size(), 1u);
  // Rows 0 to 3: -240 to -148.
  EXPECT_EQ(diagram->drawn_labels()[0].rect, (Rect{-240, 105, 112, 28}));
}

// One planter per case, with the same swath style, sections and enabled rows given to each of its
// products. An expected label pairs the product's index with the text, so a label drawn for the
// wrong product is noticed.
struct ProductCase {
  const char* name;
  int rows;
  std::vector<std::pair<Product::ControlStyle, const char*>> products;  // style, blend name
  Product::SwathControlStyle swath_style;
  std::vector<int> product_sections;                // for every product, per row
  std::vector<bool> enabled_rows;                   // for every product
  std::vector<std::pair<int, std::string>> labels;  // product, text
};

TEST_F(PlanterDiagramLabelsTest, ProductSectionsLabelEachShownProduct) {
  const auto kdose = Product::CONTROL_STYLE_KDOSE;
  const auto disabled = Product::CONTROL_STYLE_DISABLED;
  const auto meridox = Product::CONTROL_STYLE_MERIDOX;
  // Own sections are shown as number plus one. A product tied to seeding ignores its own 5s and
  // takes the four swath sections. Meridox counts enabled rows, so rows 1, 2 and 5 read 1, 2 and
  // 3. Dual ends on six rows gives 1-2, 3, 4 and 5-6, four labels in all. A product left out does
  // not shift the others: the second one keeps index 1 and its own colour.
  const ProductCase cases[] = {
      {"own sections",
       16,
       {{kdose, "UAN"}},
       Product::SWATH_CONTROL_STYLE_SINGLE_ROW,
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
       {},
       {{0, "1"}, {0, "2"}}},
      {"tied to seeding takes the swath sections",
       16,
       {{kdose, "UAN"}},
       Product::SWATH_CONTROL_STYLE_TIED_TO_SEEDING,
       {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
       {},
       {{0, "1"}, {0, "2"}, {0, "3"}, {0, "4"}}},
      {"Meridox numbers the enabled rows",
       6,
       {{meridox, "UAN"}},
       Product::SWATH_CONTROL_STYLE_SINGLE_ROW,
       {},
       {true, true, false, false, true, false},
       {{0, "1"}, {0, "2"}, {0, "3"}}},
      {"kDose HD with dual ends pairs the end rows",
       6,
       {{Product::CONTROL_STYLE_KDOSE_HD, "UAN"}},
       Product::SWATH_CONTROL_STYLE_DUAL_ENDS,
       {},
       {},
       {{0, "1"}, {0, "2"}, {0, "3"}, {0, "4"}}},
      {"a disabled product is left out",
       16,
       {{disabled, "UAN"}, {kdose, "ATS"}},
       Product::SWATH_CONTROL_STYLE_SINGLE_ROW,
       {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       {},
       {{1, "4"}}},
      {"a product named Disabled is left out",
       16,
       {{kdose, "Disabled"}},
       Product::SWATH_CONTROL_STYLE_SINGLE_ROW,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {},
       {}},
      {"two products",
       16,
       {{kdose, "UAN"}, {kdose, "ATS"}},
       Product::SWATH_CONTROL_STYLE_SINGLE_ROW,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {},
       {{0, "1"}, {1, "1"}}},
  };
  for (const ProductCase& c : cases) {
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(static_cast<uint32_t>(c.rows));
    config.mutable_swath_control()->set_control_style(SwathControl::CONTROL_ROW_CLUTCHES);
    // These sections are present in every case, so an own-section product that took them by
    // mistake would show four labels.
    add_sections(config.mutable_swath_control()->mutable_row_swath_section(), {0, 1, 2, 3}, 4);
    for (const auto& [style, blend] : c.products) {
      Product* product = config.mutable_fertility()->add_product();
      product->set_control_style(style);
      product->set_blend_name(blend);
      product->set_swath_control_style(c.swath_style);
      for (int section : c.product_sections) product->add_row_section(section);
      for (bool on : c.enabled_rows) product->add_row_enabled(on);
    }
    const auto diagram = drawn(config, true);
    std::vector<std::pair<int, std::string>> labels;
    for (const DiagramLabel& label : diagram->drawn_labels()) {
      // A label does not name its product, so the background colour identifies it. Whatever is not
      // the first product's colour is taken as the second's, and the next check fails if it is
      // neither. This works only while the two colours differ.
      const int product = label.background == veltrin::config::product_colors(0).background ? 0 : 1;
      EXPECT_EQ(label.background, veltrin::config::product_colors(product).background) << c.name;
      labels.emplace_back(product, label.text);
    }
    EXPECT_EQ(labels, c.labels) << c.name;
  }
}

TEST_F(PlanterDiagramLabelsTest, EachShownProductHasItsOwnLabelRow) {
  PlanterConfig config = sixteen_rows();
  for (const char* blend : {"UAN", "ATS"}) {
    Product* product = config.mutable_fertility()->add_product();
    product->set_control_style(Product::CONTROL_STYLE_KDOSE);
    product->set_blend_name(blend);
    product->set_swath_control_style(Product::SWATH_CONTROL_STYLE_SINGLE_ROW);
    // Both products put all rows in section 0, so their boxes would coincide if they shared a
    // label row.
    add_sections(product->mutable_row_section(), {0}, 16);
  }
  const auto diagram = drawn(config, true);
  ASSERT_EQ(diagram->drawn_labels().size(), 2u);
  EXPECT_EQ(diagram->drawn_labels()[0].rect.y, 105);
  // Label rows are 33 apart and a box is 28 high, which leaves 5 between them.
  EXPECT_EQ(diagram->drawn_labels()[1].rect.y, 138);
}

TEST_F(PlanterDiagramLabelsTest, LabelsArePaintedInTheProductColourWithBlackText) {
  PlanterConfig config = sixteen_rows();
  Product* product = config.mutable_fertility()->add_product();
  product->set_control_style(Product::CONTROL_STYLE_KDOSE);
  product->set_blend_name("UAN");
  product->set_swath_control_style(Product::SWATH_CONTROL_STYLE_SINGLE_ROW);
  add_sections(product->mutable_row_section(), {0}, 16);
  const auto diagram = drawn(config, true);
  ASSERT_EQ(diagram->drawn_labels().size(), 1u);
  // Scale 1 and one label row: the origin lies at (320, 160 + (480 - 293) / 2).
  const Rect& rect = diagram->drawn_labels()[0].rect;
  // The box is relative to the origin, hence the 320 and 254 (253.5 rounded up). The inset of 3 on
  // each side keeps the edges out of the count.
  const int x = 320 + rect.x + 3;
  const int y = 254 + rect.y + 3;
  const RgbColor colour = veltrin::config::product_colors(0).background;
  // Product colours run from 0 to 1 and are scaled to the canvas range; a tolerance of 10 absorbs
  // rounding.
  const auto in_colour = [&](RgbColor c) {
    return std::abs(c.red - colour.red * 255) < 10 && std::abs(c.green - colour.green * 255) < 10 &&
           std::abs(c.blue - colour.blue * 255) < 10;
  };
  // The fill must cover more than half of the full box, so text alone or a thin frame cannot pass.
  EXPECT_GT(canvas_.count(x, y, rect.w - 6, rect.h - 6, in_colour), rect.w * rect.h / 2);
  EXPECT_GT(canvas_.count(x, y, rect.w - 6, rect.h - 6, diagram_test::is_black), 0);
}

TEST_F(PlanterDiagramLabelsTest, ForwardRowsOfADualFrontFrameAreLabelledAbove) {
  for (bool sidedress : {false, true}) {
    PlanterConfig config = sixteen_rows();
    Planter* planter = config.mutable_planter();
    planter->set_frame_type(Planter::FRAME_TYPE_DUAL_FRONT);
    // Both frame types are set alike, so the two rounds differ only in the sidedress flag passed
    // to drawn().
    config.mutable_sidedress()->set_frame_type(Planter::FRAME_TYPE_DUAL_FRONT);
    planter->mutable_exit1_offset()->set_x(-18);
    // The first eight rows use exit 1 and the rest exit 2, which places them in different ranks.
    for (int row = 0; row < 16; ++row) planter->add_row_exit_location(row < 8 ? 1 : 2);
    config.mutable_swath_control()->set_control_style(SwathControl::CONTROL_ROW_CLUTCHES);
    add_sections(config.mutable_swath_control()->mutable_row_swath_section(), {0}, 16);
    const auto diagram = drawn(config, false, sidedress);
    // All sixteen rows share section 0, yet two labels are expected because each rank is labelled
    // separately.
    ASSERT_EQ(diagram->drawn_labels().size(), 2u) << sidedress;
    // Rows 0 to 7 in the rear rank from -160, rows 8 to 15 in front from -140.
    EXPECT_EQ(diagram->drawn_labels()[0].rect, (Rect{-160, 105, 300, 28})) << sidedress;
    // Rows of one rank are 40 apart, so eight of them span 280 plus the width of 20, which is 300.
    // The front rank's label sits above the diagram at -107, except in sidedress, where it shares
    // the line at 105 with the other.
    EXPECT_EQ(diagram->drawn_labels()[1].rect, (Rect{-140, sidedress ? 105 : -107, 300, 28})) << sidedress;
  }
}

// Row 10 of 32 or 33: a unit about 13 by 33 pixels; numbers are white on it.
int white_in_row_unit(int rows) {
  TempDir folder;
  ScopedWorkingDir in_folder(folder.path());
  Canvas canvas;
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  PlanterDiagram diagram(true, false, false, false, false);
  diagram.set_configuration(config_ref(config));
  diagram.draw(canvas.cr(), 0, 0, Canvas::kWidth, Canvas::kHeight);
  const double s = diagram.scale();
  // Repeats the diagram's vertical centring: the height is 260 scaled units plus 66 pixels, and
  // the origin lies 160 scaled units below its top. It has to follow any change of that layout, or
  // the wrong pixels are counted.
  const double origin_y = s * 160 + (Canvas::kHeight - (s * 260 + 66)) / 2;
  const Point unit = diagram.row_position(10);
  // The scan starts 2 pixels inside the unit and is 4 smaller each way, about 9 by 29 pixels.
  // Without the inset the white canvas around the unit could be counted as a number.
  const int x = static_cast<int>(320 + unit.x * s) + 2;
  const int y = static_cast<int>(origin_y + unit.y * s) + 2;
  return canvas.count(x, y, static_cast<int>(20 * s) - 4, static_cast<int>(50 * s) - 4, diagram_test::is_white);
}

TEST(PlanterDiagramRowNumbersTest, RowsAreNumberedBelowThirtyThreeRows) {
  // The two counts sit on either side of the limit: 32 rows still carry numbers, 33 do not.
  EXPECT_GT(white_in_row_unit(32), 0);
  EXPECT_EQ(white_in_row_unit(33), 0);
}

}  // namespace
}  // namespace Gui
