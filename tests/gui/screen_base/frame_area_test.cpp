// Where touches fall on a framed screen: the title and the cells of the
// navigation column, with inclusive edges; between the cells and around
// them the column takes the touch itself.
#include <gtest/gtest.h>

#include "gui/screen_base/screen_handlers.h"

namespace Gui {
namespace {

TEST(FrameAreaTest, TitleAndColumnCellsWithInclusiveEdges) {
  struct Case {
    double x;
    double y;
    FrameArea area;
  };
  const Case cases[] = {
      {1, 1, FrameArea::kTitle},       {539, 49, FrameArea::kTitle},   {539.5, 30, FrameArea::kNone},
      {300, 49.5, FrameArea::kNone},   {0.5, 20, FrameArea::kNone},    {300, 60, FrameArea::kNone},
      {540, 1, FrameArea::kHome},      {640, 95, FrameArea::kHome},    {540, 95.5, FrameArea::kColumn},
      {600, 96, FrameArea::kColumn},   {600, 97, FrameArea::kEnter},   {600, 191, FrameArea::kEnter},
      {600, 193, FrameArea::kUp},      {600, 287, FrameArea::kUp},     {540, 300, FrameArea::kDown},
      {600, 383, FrameArea::kDown},    {600, 385, FrameArea::kBack},   {600, 479, FrameArea::kBack},
      {600, 0, FrameArea::kColumn},    {600, 480, FrameArea::kColumn}, {640.5, 300, FrameArea::kNone},
      {600, 480.5, FrameArea::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(frame_area(c.x, c.y), c.area);
  }
}

}  // namespace
}  // namespace Gui
