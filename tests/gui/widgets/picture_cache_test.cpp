// The lazy picture cache: a file read once and kept, a missing file tried
// only once, slots out of range, and letting go of one or all pictures.
#include "gui/widgets/picture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace Gui {
namespace {

void write_png(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
  ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
}

TEST(PictureCacheTest, AFileIsReadOnceAndKeptUntilLetGo) {
  TempDir dir;
  const std::string path = dir.path() + "/picture.png";
  const std::string missing = dir.path() + "/missing.png";
  write_png(path);
  PictureCache cache(3);
  EXPECT_FALSE(cache.holds_any());
  cairo_surface_t* first = cache.get(0, path.c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(first), 3);
  EXPECT_EQ(cache.get(0, path.c_str()), first) << "kept";
  EXPECT_TRUE(cache.holds_any());

  EXPECT_EQ(cache.get(1, missing.c_str()), nullptr);
  write_png(missing);
  EXPECT_EQ(cache.get(1, missing.c_str()), nullptr) << "a slot is tried once";
  cache.release(1);
  EXPECT_NE(cache.get(1, missing.c_str()), nullptr) << "let go, it is read again";

  EXPECT_EQ(cache.get(3, path.c_str()), nullptr) << "out of range";
  cache.release(7);  // out of range: nothing

  cache.release_all();
  EXPECT_FALSE(cache.holds_any());
  std::filesystem::remove(path);
  EXPECT_EQ(cache.get(0, path.c_str()), nullptr) << "read again after the release";
}

}  // namespace
}  // namespace Gui
