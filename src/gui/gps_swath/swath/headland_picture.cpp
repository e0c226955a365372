/*
 * Reads a boundary shapefile into map polygons and paints them, with their offset headlands, into
 * one in-memory cairo image. build comes first: it settles the polygons, the scale and the
 * transform, and creates the image. draw_headlands can then run again for each new pair of
 * distances, because it repaints from the kept polygons and does not read the file again. Those
 * distances are in pixels of the zoom-23 map, the scale feet_per_pixel_ describes, and
 * headland_pixel_distance derives such values from feet.
 */
#include "gui/gps_swath/swath/headland_picture.h"

#include <cmath>

#include "debuglog/debug_log.h"
#include "geo/polygon/polygon_offset.h"
#include "geo/polygon/ring_crossings.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/prescription/shape_file.h"
#include "geo/tiles/tile_source.h"
#include "geo/view/scaled_rasterizer.h"
#include "mapping/view/cairo_rasterizer.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace Gui {

namespace {

using veltrin::mapping::LatLon;
using veltrin::mapping::MapPoint;

constexpr double kHeadlandFeetAround = 131481144.0;  // the earth's circumference in feet
constexpr int32_t kHeadlandMargin = 5;
constexpr int32_t kHeadlandPixelType = 3;

void show_headland_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

}  // namespace

// The half row always comes off towards zero, so the sign of the width survives for ordinary
// widths: with 30-inch rows and 0.5 feet per pixel, 30 ft gives (30 - 1.25) / 0.5 = 57.5 and -30
// ft gives -57.5. The negated test also turns away a NaN scale and the 0 that drop() leaves, so
// there is no division by zero.
double headland_pixel_distance(double width_ft, double row_spacing_in, double feet_per_pixel) {
  if (width_ft == 0.0 || !(feet_per_pixel > 0.0)) return 0.0;
  const double half_row_ft = row_spacing_in / 12.0 * 0.5;
  return (width_ft > 0.0 ? width_ft - half_row_ft : width_ft + half_row_ft) / feet_per_pixel;
}

double boundary_extent_height_ft(const LatLon& south_west, const LatLon& north_east) {
  // One degree is about 365,225 ft, so corners 0.01 degrees apart are about 3,652 ft apart.
  return (north_east.latitude - south_west.latitude) * kHeadlandFeetAround / 360.0;
}

double boundary_extent_width_ft(const LatLon& south_west, const LatLon& north_east) {
  // Degrees of longitude shrink with the cosine of the latitude, taken here at the northern edge:
  // at 60 degrees, 0.01 degrees is about 1,826 ft, half its length at the equator.
  return std::cos(north_east.latitude * M_PI / 180.0) * kHeadlandFeetAround *
         (north_east.longitude - south_west.longitude) / 360.0;
}

HeadlandPicture::~HeadlandPicture() { drop(); }

void HeadlandPicture::drop() {
  if (image_ != nullptr) cairo_surface_destroy(image_);
  image_ = nullptr;
  polygons_.clear();
  feet_per_pixel_ = 0.0;
}

bool HeadlandPicture::build(const std::string& path) {
  // Dropping first means a failed build leaves image() null instead of showing the previous field.
  drop();
  veltrin::mapping::ShapeFile shape(path);
  const veltrin::mapping::TileMapFormat format =
      veltrin::mapping::TileMapFormat::from_pixel_type(kHeadlandPixelType, kHeadlandPictureZoom);
  const veltrin::mapping::PrescriptionAttributeTable no_attributes;
  // render runs only if parse succeeded; the clear removes any polygons added before a failure.
  if (!shape.parse() || !shape.render(format, no_attributes, nullptr, &polygons_, nullptr, nullptr)) {
    polygons_.clear();
    show_headland_popup("Error opening boundary file.");
    debug_printf(DLOG_TS "Error opening boundary map file.\n", get_current_time_us());
    return false;
  }
  // The headland of a ring that crosses itself follows each of its loops.
  for (auto& polygon : polygons_) veltrin::mapping::split_crossing_rings(polygon);
  LatLon south_west;
  LatLon north_east;
  shape.extents(south_west, north_east);
  const double height = boundary_extent_height_ft(south_west, north_east);
  const double width = boundary_extent_width_ft(south_west, north_east);
  if (width > kHeadlandMaxExtentFt || height > kHeadlandMaxExtentFt) {
    debug_printf(DLOG_TS "Boundary exceeds the maximum map size - %lf x %lf\n", get_current_time_us(), width, height);
    show_headland_popup("The boundary exceeds the allowable map size.");
  }
  LatLon centre;
  centre.moved_by_ft(width / 2.0, height / 2.0, south_west);
  // Ground resolution varies with latitude, so the middle of the field stands for all of it. This
  // is the scale of the zoom-23 map, not of the fitted picture.
  feet_per_pixel_ = veltrin::mapping::ground_resolution(centre.latitude, kHeadlandPictureZoom);
  const LatLon north_west{north_east.latitude, south_west.longitude};
  const LatLon south_east{south_west.latitude, north_east.longitude};
  const MapPoint a = north_west.to_map_point();
  const MapPoint b = south_east.to_map_point();
  transform_ = {};
  transform_.zoom = kHeadlandPictureZoom;
  transform_.fit_rect(static_cast<uint32_t>(a.x), static_cast<uint32_t>(a.y), static_cast<uint32_t>(b.x),
                      static_cast<uint32_t>(b.y), kHeadlandPictureWidth, kHeadlandPictureHeight);
  // The margin takes two fits. The first fits the bare extent; the picture rectangle grown by 5
  // pixels a side, (-5, -5) to (381, 377), is then mapped back to map coordinates, and fitting
  // that larger area leaves the border.
  const veltrin::mapping::GenericRectangle<MapPoint> framed = transform_.screen_to_map_rect(
      {{-kHeadlandMargin, -kHeadlandMargin},
       {kHeadlandPictureWidth + kHeadlandMargin, kHeadlandPictureHeight + kHeadlandMargin}});
  transform_.fit_rect(static_cast<uint32_t>(framed.min.x), static_cast<uint32_t>(framed.min.y),
                      static_cast<uint32_t>(framed.max.x), static_cast<uint32_t>(framed.max.y), kHeadlandPictureWidth,
                      kHeadlandPictureHeight);
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kHeadlandPictureWidth, kHeadlandPictureHeight);
  // cairo reports failure through the surface status and not with a null pointer, and the failed
  // surface is still released.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    debug_printf(DLOG_TS "Error creating boundary map surface %d x %d\n", get_current_time_us(), kHeadlandPictureWidth,
                 kHeadlandPictureHeight);
    show_headland_popup("Error creating boundary map.");
    return false;
  }
  image_ = image;
  return true;
}

void HeadlandPicture::draw_headlands(double exterior, double interior) {
  if (image_ == nullptr) return;
  cairo_t* cr = cairo_create(image_);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  veltrin::mapping::CairoRasterizer target(image_);
  veltrin::mapping::ScaledRasterizer scaled(&target);
  scaled.transform = transform_;
  for (const auto& polygon : polygons_) {
    // Colour and drawing work on a copy, so the kept polygon stays unchanged as the source for the
    // offset below and for later repaints.
    auto boundary = polygon;
    boundary.value = kHeadlandBoundaryColour;
    scaled.draw_multipart_polygon_xy(boundary, 1, 1);
    veltrin::mapping::MultipartPolygon<MapPoint> offset;
    // The interior distance goes before the exterior one here, the reverse of this method's own
    // parameters.
    veltrin::mapping::offset_boundary(polygon, offset, static_cast<float>(interior), static_cast<float>(exterior),
                                      false, true, true);
    offset.value = kHeadlandOffsetColour;
    // When the offset leaves no parts, no green is drawn and the boundary stays wholly red.
    if (!offset.parts.empty()) scaled.draw_multipart_polygon_xy(offset, 1, 1);
  }
  cairo_surface_flush(image_);
}

}  // namespace Gui
