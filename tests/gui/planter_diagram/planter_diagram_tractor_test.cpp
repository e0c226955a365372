// The geometry-screen layout of the planter diagram: dimension letters, and
// the letter, tread and rear-axle pictures read from "./images/".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gui/planter_diagram/diagram_canvas.h"
#include "gui/planter_diagram/planter_diagram.h"
#include "support/temp_dir.h"

namespace Gui {
namespace {

using diagram_test::Canvas;
using diagram_test::config_ref;
using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using Tractor = veltrin::config::PlanterConfig_Tractor;

// Planter and sidedress get the same frame type, so switching a test to sidedress does not change
// the frame type as well. Tests that look for the rear-axle picture pass the three-point hitch
// instead of the default.
PlanterConfig tractor_planter(int rows, int frame_type, Tractor::HitchType hitch = Tractor::HITCH_TYPE_DRAWN) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  config.mutable_planter()->set_frame_type(static_cast<Planter::FrameType>(frame_type));
  config.mutable_sidedress()->set_frame_type(static_cast<Planter::FrameType>(frame_type));
  config.mutable_tractor()->set_hitch_type(hitch);
  return config;
}

// The colour parts run from 0 to 1 here, as cairo expects. A failed ASSERT leaves this function
// but not its caller, so the test goes on after reporting it.
void write_png(const std::string& path, int width, int height, RgbColor color) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
  cairo_paint(cr);
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
}

// Compares parts on a scale up to 255, unlike the 0 to 1 that write_png() takes. The loose limits
// leave room for colours blended when a picture is scaled.
bool is_magenta(RgbColor c) { return c.red > 200 && c.green < 80 && c.blue > 200; }

class PlanterDiagramTractorTest : public ::testing::Test {
 protected:
  TempDir folder_;
  ScopedWorkingDir in_folder_{folder_.path()};
  Canvas canvas_;

  // The tractor flag is on and the others are off. The drawing goes to the shared canvas_, so
  // pixel checks after it see whatever earlier calls painted too.
  std::unique_ptr<PlanterDiagram> drawn(const PlanterConfig& config, bool sidedress = false) {
    auto diagram = std::make_unique<PlanterDiagram>(false, true, false, false, false);
    diagram->set_configuration(config_ref(config));
    diagram->set_sidedress(sidedress);
    diagram->draw(canvas_.cr(), 0, 0, Canvas::kWidth, Canvas::kHeight);
    EXPECT_EQ(cairo_status(canvas_.cr()), CAIRO_STATUS_SUCCESS);
    return diagram;
  }

  // Green letters, a blue tread and a magenta rear axle.
  void write_images() {
    // create_directory() returns false for a folder that already exists, so a second call within a
    // test needs the old folder removed first.
    ASSERT_TRUE(std::filesystem::create_directory(folder_.file("images")));
    for (char letter = 'A'; letter <= 'E'; ++letter) {
      write_png(folder_.file(std::string("images/Tractor") + letter + ".png"), 18, 18, {0, 1, 0});
    }
    write_png(folder_.file("images/TireTread.png"), 14, 12, {0, 0, 1});
    write_png(folder_.file("images/TractorModelRearAxle.png"), 170, 40, {1, 0, 1});
  }

  int pixels(bool (*match)(RgbColor)) { return canvas_.count(0, 0, Canvas::kWidth, Canvas::kHeight, match); }
};

struct LetterCase {
  const char* name;
  int rows;
  int frame_type;
  bool sidedress;
  const char* letters;
};

// A letter is dropped when a row it measures to does not exist: with 6 single rows, D and E go
// because rows 14 and 15 are missing. No pictures are written here, so drawn_letters() reports the
// letters laid out, whether or not their images could be read.
TEST_F(PlanterDiagramTractorTest, LettersNameOnlyRowsThePlanterHas) {
  const LetterCase cases[] = {
      {"single, 16 rows", 16, 0, false, "ABDE"},
      {"single, 6 rows: rows 14 and 15 are missing", 6, 0, false, "AB"},
      {"single, one row: no row before the last", 1, 0, false, "B"},
      {"no rows", 0, 0, false, ""},
      {"dual front, 16 rows", 16, 1, false, "ABCDE"},
      {"dual front, 6 rows: rows 7, 8 and 15 are missing", 6, 1, false, "ABC"},
      {"centre trailing has no D and E", 16, 2, false, "ABC"},
      {"centre trailing, 3 rows: no row for C", 3, 2, false, "AB"},
      {"dual rear, 16 rows", 16, 3, false, "ABCDE"},
      {"sidedress has C across and no D and E", 16, 0, true, "ABC"},
  };
  for (const LetterCase& c : cases) {
    const auto diagram = drawn(tractor_planter(c.rows, c.frame_type), c.sidedress);
    EXPECT_EQ(diagram->drawn_letters(), c.letters) << c.name;
  }
}

TEST_F(PlanterDiagramTractorTest, CentreLineOnlyWithLettersDOrE) {
  // 16 single rows have D and E, 6 rows have just A and B.
  for (int rows : {16, 6}) {
    Canvas canvas;
    PlanterDiagram diagram(false, true, false, false, false);
    diagram.set_configuration(config_ref(tractor_planter(rows, 0)));
    diagram.draw(canvas.cr(), 0, 0, Canvas::kWidth, Canvas::kHeight);
    const double s = diagram.scale();
    // The drawing is 260 units high and centred, with its origin 160 units below its top. For 16
    // rows the scale is 580 / 608 = 0.954, which gives 152.6 + 116.0, cut to 268; at scale 1 it is
    // 270.
    const int origin_y = static_cast<int>(s * 160 + (Canvas::kHeight - s * 260) / 2);
    // A strip five pixels wide around the middle at x 320, starting 15 pixels below the origin.
    const int yellow = canvas.count(318, origin_y + 15, 5, 60, diagram_test::is_yellow);
    EXPECT_EQ(yellow > 0, rows == 16) << rows;
  }
}

TEST_F(PlanterDiagramTractorTest, DimensionArrowsAreRed) {
  // No images are written, so the colours counted below come from drawn lines and not from
  // pictures.
  drawn(tractor_planter(16, 0));
  EXPECT_GT(pixels(diagram_test::is_red), 0);
  EXPECT_GT(pixels(diagram_test::is_yellow), 0);
}

TEST_F(PlanterDiagramTractorTest, LettersTreadAndAxleComeFromTheImagesFolder) {
  // Must come before the draw, which looks for the pictures. Each kind has a colour of its own, so
  // one count per colour tells which kind arrived.
  write_images();
  drawn(tractor_planter(16, 0, Tractor::HITCH_TYPE_3POINT));
  EXPECT_GT(pixels(diagram_test::is_green), 0);
  EXPECT_GT(pixels(diagram_test::is_blue), 0);
  EXPECT_GT(pixels(is_magenta), 0);
}

TEST_F(PlanterDiagramTractorTest, ImagesAreReadOnceAndKept) {
  write_images();
  PlanterDiagram diagram(false, true, false, false, false);
  diagram.set_configuration(config_ref(tractor_planter(16, 0, Tractor::HITCH_TYPE_3POINT)));
  diagram.draw(canvas_.cr(), 0, 0, Canvas::kWidth, Canvas::kHeight);
  // With the folder gone, the second draw can show pictures only if the diagram kept them from the
  // first. It goes to a new canvas so that the first drawing's pixels do not count.
  std::filesystem::remove_all(folder_.file("images"));
  Canvas second;
  diagram.draw(second.cr(), 0, 0, Canvas::kWidth, Canvas::kHeight);
  EXPECT_GT(second.count(0, 0, Canvas::kWidth, Canvas::kHeight, diagram_test::is_green), 0);
  EXPECT_GT(second.count(0, 0, Canvas::kWidth, Canvas::kHeight, is_magenta), 0);
}

TEST_F(PlanterDiagramTractorTest, MissingOrDamagedImagesAreLeftOut) {
  // The last entry has zero bytes inside, so its length of 16 is given; without it the string
  // would end at the first zero. It starts like a PNG and stops right after the name of the header
  // chunk.
  const std::string damaged[] = {"", "not a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)};
  for (const std::string& bytes : damaged) {
    std::filesystem::remove_all(folder_.file("images"));
    // For an empty entry the folder stays removed, so the draw finds no pictures at all.
    if (!bytes.empty()) {
      write_images();
      for (const char* name : {"TractorA.png", "TractorB.png", "TractorD.png", "TractorE.png", "TireTread.png",
                               "TractorModelRearAxle.png"}) {
        write_file_text(folder_.file(std::string("images/") + name), bytes);
      }
      // One letter cut short after its first half.
      const std::string c_path = folder_.file("images/TractorC.png");
      const std::string whole = read_file_text(c_path);
      // Keeps a valid beginning, so reading fails partway through the picture and not at its first
      // bytes.
      write_file_text(c_path, whole.substr(0, whole.size() / 2));
    }
    Canvas canvas;
    PlanterDiagram diagram(false, true, false, false, false);
    // Dual rear uses all five letters, including the shortened C, and the three-point hitch calls
    // for the axle picture.
    diagram.set_configuration(config_ref(tractor_planter(16, 3, Tractor::HITCH_TYPE_3POINT)));
    diagram.draw(canvas.cr(), 0, 0, Canvas::kWidth, Canvas::kHeight);
    // Painting from a broken surface would put the context into a lasting error and stop all later
    // drawing, so success here shows that bad pictures were skipped.
    EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(diagram.drawn_letters(), "ABCDE");
    EXPECT_EQ(canvas.count(0, 0, Canvas::kWidth, Canvas::kHeight, diagram_test::is_green), 0);
    EXPECT_EQ(canvas.count(0, 0, Canvas::kWidth, Canvas::kHeight, diagram_test::is_blue), 0);
    EXPECT_EQ(canvas.count(0, 0, Canvas::kWidth, Canvas::kHeight, is_magenta), 0);
    // The parts drawn without pictures must still appear.
    EXPECT_GT(canvas.count(0, 0, Canvas::kWidth, Canvas::kHeight, diagram_test::is_black), 0);
  }
}

TEST_F(PlanterDiagramTractorTest, TyresStandBesideTheirRows) {
  write_images();
  const auto diagram = drawn(tractor_planter(16, 0));
  // Tyres of 14 by 35 units on both sides of rows 1, 14, 6 and 9.
  const double s = diagram->scale();
  const double origin_y = s * 160 + (Canvas::kHeight - s * 260) / 2;
  const int y = static_cast<int>(origin_y + 35 * s);
  // A neighbour's tyre may stand on one side of a row, never on both.
  for (int row = 0; row < 16; ++row) {
    // Both probes lie 7 units outside the unit, half a tyre's width: -7 from its left edge, and 20
    // + 7 = 27 on the right.
    const double left = 320 + (diagram->row_position(row).x - 7) * s;
    const double right = 320 + (diagram->row_position(row).x + 27) * s;
    // Both sides are needed: row 0 starts at -304, so its right probe at -277 is within 14 units
    // of row 1's left edge at about -265 and meets that row's tyre. Its left probe finds none.
    const bool tyres = diagram_test::is_blue(canvas_.pixel(static_cast<int>(left), y)) &&
                       diagram_test::is_blue(canvas_.pixel(static_cast<int>(right), y));
    EXPECT_EQ(tyres, row == 1 || row == 14 || row == 6 || row == 9) << row;
  }
}

}  // namespace
}  // namespace Gui
