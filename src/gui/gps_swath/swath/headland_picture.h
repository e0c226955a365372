// The picture of a field's boundary with its simulated headlands: the
// boundary shapefile read once into zoom-23 map polygons and a view that
// fits them into a 376 x 372 image with a 5-pixel margin; the headlands
// painted again into the same image on each change: the boundary red, the
// offset boundary green over it, so the red left is the headland band.
// GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "geo/map_point.h"
#include "geo/polygon/polygon.h"
#include "geo/view/map_transform.h"

namespace Gui {

inline constexpr int32_t kHeadlandPictureWidth = 376;
inline constexpr int32_t kHeadlandPictureHeight = 372;
inline constexpr uint32_t kHeadlandPictureZoom = 23;
// Five miles: a larger extent is warned about but still drawn.
inline constexpr double kHeadlandMaxExtentFt = 26400.0;
inline constexpr uint32_t kHeadlandBoundaryColour = 0xFFFF0000;
inline constexpr uint32_t kHeadlandOffsetColour = 0xFF00FF00;

// The distance in pixels of r feet each that a headland of width feet
// (0 none, negative inwards) is drawn at: half a row spacing of
// row_spacing_in inches less, 0 for no headland.
double headland_pixel_distance(double width_ft, double row_spacing_in, double feet_per_pixel);

// Extent in flat-earth feet from the south-west and north-east corners.
double boundary_extent_height_ft(const veltrin::mapping::LatLon& south_west, const veltrin::mapping::LatLon& north_east);
double boundary_extent_width_ft(const veltrin::mapping::LatLon& south_west, const veltrin::mapping::LatLon& north_east);

class HeadlandPicture {
 public:
  HeadlandPicture() = default;
  ~HeadlandPicture();
  HeadlandPicture(const HeadlandPicture&) = delete;
  HeadlandPicture& operator=(const HeadlandPicture&) = delete;

  // Reads the shapefile at path (with ".shp") and builds the view and the
  // white image; false, with its popup and log line, when the file cannot
  // be read or the image cannot be made. An extent over five miles posts
  // its popup and still builds.
  bool build(const std::string& path);
  // Paints the boundary and the headlands at the distances in pixels
  // (exterior rings by exterior, inner rings by interior); nothing without
  // an image.
  void draw_headlands(double exterior, double interior);
  void drop();

  cairo_surface_t* image() const { return image_; }
  double feet_per_pixel() const { return feet_per_pixel_; }
  const veltrin::mapping::MapTransform& transform() const { return transform_; }
  const std::vector<veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>>& polygons() const {
    return polygons_;
  }

 private:
  cairo_surface_t* image_ = nullptr;
  double feet_per_pixel_ = 0.0;
  veltrin::mapping::MapTransform transform_;
  std::vector<veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>> polygons_;
};

}  // namespace Gui
