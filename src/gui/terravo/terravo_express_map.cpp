#include "gui/terravo/terravo_express_map.h"

#include <algorithm>
#include <cmath>

#include "debuglog/debug_log.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/prescription/shape_file.h"
#include "geo/tiles/tile_source.h"
#include "mapping/geo/geo_topology_exception.h"
#include "mapping/terravo/gps_adaptor/gps_multipart_poly_wrapper.h"
#include "mapping/terravo/gps_adaptor/multipart_poly_wrapper.h"
#include "mapping/terravo/model/rx.h"
#include "mapping/terravo/model/rx_attribute.h"
#include "mapping/terravo/model/rx_zone.h"
#include "mapping/terravo/model/terravo_field.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace Gui {

namespace {

using veltrin::mapping::LatLon;
using veltrin::mapping::MapPoint;
using MapPolygon = veltrin::mapping::MultipartPolygon<MapPoint>;

constexpr double kExpressFeetAround = 131481144.0;  // feet in 360 degrees of latitude
constexpr int32_t kExpressMarginParts = 40;
constexpr int32_t kExpressPixelType = 3;

void show_express_map_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

void set_argb(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        ((argb >> 24) & 0xFF) / 255.0);
}

// Every part of polygon as a closed path through the view.
void add_polygon_path(cairo_t* cr, const MapPolygon& polygon, const veltrin::mapping::MapTransform& view) {
  for (const auto& part : polygon.parts) {
    if (part.points.empty()) continue;
    const veltrin::mapping::OutputPoint first = view.map_to_screen(part.points.front());
    cairo_move_to(cr, first.x, first.y);
    for (std::size_t i = 1; i < part.points.size(); ++i) {
      const veltrin::mapping::OutputPoint point = view.map_to_screen(part.points[i]);
      cairo_line_to(cr, point.x, point.y);
    }
    cairo_close_path(cr);
  }
}

}  // namespace

bool set_legend_source(cairo_t* cr, const ::MapColorTable& colours, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= colours.size()) return false;
  const uint16_t colour = colours[static_cast<std::size_t>(index)].rgb565[0];
  cairo_set_source_rgb(cr, ((colour >> 11) & 0x1F) / 31.0, ((colour >> 5) & 0x3F) / 63.0, (colour & 0x1F) / 31.0);
  return true;
}

TerravoExpressMap::~TerravoExpressMap() { release(); }

void TerravoExpressMap::release() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  has_view_ = false;
  transform_ = {};
  clear_outline();
  projected_field_.reset();
  projected_zones_.clear();
}

void TerravoExpressMap::clear_outline() {
  outline_.clear();
  boundary_.reset();
  factory_.reset();
}

bool TerravoExpressMap::fit_map_view(const LatLon& first, const LatLon& second) {
  const double east_west = std::fabs(second.longitude - first.longitude) * kExpressFeetAround / 360.0 *
                           std::cos(second.latitude * M_PI / 180.0);
  const double north_south = std::fabs(second.latitude - first.latitude) * kExpressFeetAround / 360.0;
  if (!(east_west <= kExpressMapMaxFt) || !(north_south <= kExpressMapMaxFt)) {
    debug_printf(DLOG_TS "Boundary exceeds the maximum map size - %lf x %lf\n", get_current_time_us(), east_west,
                 north_south);
    show_express_map_popup("The boundary exceeds the allowable map size.");
    return false;
  }
  const MapPoint a = first.to_map_point();
  const MapPoint b = second.to_map_point();
  int64_t x0 = std::min(a.x, b.x);
  int64_t x1 = std::max(a.x, b.x);
  int64_t y0 = std::min(a.y, b.y);
  int64_t y1 = std::max(a.y, b.y);
  const int64_t dx = (x1 - x0) / kExpressMarginParts;
  const int64_t dy = (y1 - y0) / kExpressMarginParts;
  x0 -= dx;
  x1 += dx;
  y0 -= dy;
  y1 += dy;
  transform_ = {};
  transform_.zoom = kExpressMapZoom;
  projected_field_.reset();
  projected_zones_.clear();
  transform_.fit_rect(static_cast<uint32_t>(std::max<int64_t>(x0, 0)), static_cast<uint32_t>(std::max<int64_t>(y0, 0)),
                      static_cast<uint32_t>(x1), static_cast<uint32_t>(y1), kExpressMapWidth, kExpressMapHeight);
  has_view_ = true;
  return true;
}

bool TerravoExpressMap::make_map_surface() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kExpressMapWidth, kExpressMapHeight);
  if (cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS) return true;
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  debug_printf(DLOG_TS "Error creating boundary map surface %d x %d\n", get_current_time_us(), kExpressMapWidth,
               kExpressMapHeight);
  show_express_map_popup("Error creating boundary map.");
  return false;
}

bool TerravoExpressMap::load_boundary(const std::string& path) {
  veltrin::mapping::ShapeFile shape(path);
  if (!shape.parse()) {
    show_express_map_popup("Error opening boundary file.");
    debug_printf(DLOG_TS "Error opening boundary map file.\n", get_current_time_us());
    return false;
  }
  LatLon minimum;
  LatLon maximum;
  shape.extents(minimum, maximum);
  if (!fit_map_view(LatLon{maximum.latitude, minimum.longitude}, LatLon{minimum.latitude, maximum.longitude})) return false;
  clear_outline();
  std::vector<veltrin::mapping::MultipartPolygon<LatLon>> rings;
  const veltrin::mapping::PrescriptionAttributeTable no_attributes;
  const veltrin::mapping::TileMapFormat format =
      veltrin::mapping::TileMapFormat::from_pixel_type(kExpressPixelType, kExpressMapZoom);
  if (!shape.render(format, no_attributes, nullptr, &outline_, &rings, nullptr)) {
    outline_.clear();
    show_express_map_popup("Error opening boundary file.");
    debug_printf(DLOG_TS "Error opening boundary map file.\n", get_current_time_us());
    return false;
  }
  debug_printf(DLOG_TS "Number of boundary polys; %d\n", get_current_time_us(), static_cast<int>(outline_.size()));
  if (!rings.empty()) {
    factory_.reset(geo::GeoFactoryProvider(logger_).get_factory());
    boundary_.reset(factory_->create_multipart_poly());
    try {
      for (const auto& ring : rings)
        terravo::gps_adaptor::GpsMultiPartPolyWrapper(&ring, factory_.get()).add_parts_to(boundary_.get());
    } catch (const geo::GeoTopologyException&) {
      clear_outline();
      show_express_map_popup("Boundary file contains an invalid shape.");
      return false;
    }
  }
  return make_map_surface();
}

bool TerravoExpressMap::use_coverage_extents(const LatLon& north_west, const LatLon& south_east) {
  if (!fit_map_view(north_west, south_east)) return false;
  clear_outline();
  veltrin::mapping::MultipartPolygon<LatLon> rectangle;
  auto& ring = rectangle.parts.emplace_back();
  ring.points = {north_west,
                 {north_west.latitude, south_east.longitude},
                 south_east,
                 {south_east.latitude, north_west.longitude},
                 north_west};
  MapPolygon& drawn = outline_.emplace_back();
  auto& drawn_ring = drawn.parts.emplace_back();
  for (const LatLon& point : ring.points) drawn_ring.points.push_back(point.to_map_point());
  factory_.reset(geo::GeoFactoryProvider(logger_).get_factory());
  boundary_.reset(factory_->create_multipart_poly());
  try {
    terravo::gps_adaptor::GpsMultiPartPolyWrapper(&rectangle, factory_.get()).add_parts_to(boundary_.get());
  } catch (const geo::GeoTopologyException&) {
    boundary_.reset();
  }
  return make_map_surface();
}

void TerravoExpressMap::fill_outline(cairo_t* cr, bool filled) const {
  for (const MapPolygon& polygon : outline_) {
    cairo_new_path(cr);
    add_polygon_path(cr, polygon, transform_);
    if (filled) {
      set_argb(cr, 0xFFFFFF7F);
      cairo_fill_preserve(cr);
    }
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_stroke(cr);
  }
}

void TerravoExpressMap::project_zones(const std::shared_ptr<const terravo::model::TerravoField>& field) {
  projected_field_ = field;
  projected_zones_.clear();
  if (!field || field->get_rx() == nullptr) return;
  const veltrin::mapping::TileMapFormat format =
      veltrin::mapping::TileMapFormat::from_pixel_type(kExpressPixelType, kExpressMapZoom);
  for (const terravo::model::RxZone* zone : field->get_rx()->get_zones()) {
    if (zone->get_geometry() == nullptr) continue;
    const std::unique_ptr<MapPolygon> polygon(
        terravo::gps_adaptor::MultiPartPolyWrapper(zone->get_geometry()).to_xy(format));
    ProjectedZone& projected = projected_zones_.emplace_back();
    projected.zone = zone;
    for (const auto& part : polygon->parts) {
      if (part.points.empty()) continue;
      transform_.map_ring_to_screen(part.points, projected.rings.emplace_back());
    }
  }
}

namespace {

void add_ring_paths(cairo_t* cr, const std::vector<std::vector<veltrin::mapping::OutputPoint>>& rings) {
  for (const auto& ring : rings) {
    cairo_move_to(cr, ring.front().x, ring.front().y);
    for (std::size_t i = 1; i < ring.size(); ++i) cairo_line_to(cr, ring[i].x, ring[i].y);
    cairo_close_path(cr);
  }
}

}  // namespace

bool TerravoExpressMap::render(const std::shared_ptr<const terravo::model::TerravoField>& field,
                               const terravo::model::RxAttribute* attribute, const ::MapColorTable& colours) {
  if (surface_ == nullptr || !has_view_) return false;
  cairo_t* cr = cairo_create(surface_);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fill_outline(cr, true);
  if (field && attribute != nullptr) {
    if (field != projected_field_) project_zones(field);
    // The zones of each legend colour in one fill; last those without one, white.
    std::vector<std::vector<const ProjectedZone*>> by_colour(colours.size() + 1);
    for (const ProjectedZone& projected : projected_zones_) {
      const terravo::model::RxZoneValue* value = projected.zone->get_value(attribute->get_name());
      const int32_t index = value != nullptr ? value->get_color() : -1;
      const bool coloured = index >= 0 && static_cast<std::size_t>(index) < colours.size();
      by_colour[coloured ? static_cast<std::size_t>(index) : colours.size()].push_back(&projected);
    }
    for (std::size_t index = 0; index < by_colour.size(); ++index) {
      if (by_colour[index].empty()) continue;
      if (!set_legend_source(cr, colours, static_cast<int32_t>(index))) cairo_set_source_rgb(cr, 1, 1, 1);
      for (const ProjectedZone* projected : by_colour[index]) add_ring_paths(cr, projected->rings);
      cairo_fill(cr);
    }
    // Every zone's edge in one stroke.
    for (const ProjectedZone& projected : projected_zones_) add_ring_paths(cr, projected.rings);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
  }
  fill_outline(cr, false);
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
  return true;
}

}  // namespace Gui
