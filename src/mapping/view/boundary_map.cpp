/*
 * Holds a field's polygons twice, in map units for drawing and in latitude and longitude for
 * scale, and draws them with headland offsets given in feet. load_input_map fills both lists and
 * keeps the tile format; it has to run before render, which otherwise finds no polygons. render
 * converts the offsets to map units once, then hands them to the positive or the negative path.
 * The negative path works ring by ring through trace_exterior and fill_interior, and the outcomes
 * are folded into one result code.
 */
#include "mapping/view/boundary_map.h"

#include <cmath>

#include "debuglog/debug_log.h"
#include "geo/polygon/polygon_conversion.h"
#include "geo/polygon/polygon_offset.h"
#include "geo/polygon/ring_crossings.h"
#include "geo/prescription/input_map.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/raster/offset_band_tracer.h"
#include "geo/raster/rasterizer.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr uint32_t kBoundaryValue = 1;

}  // namespace

BoundaryMap::BoundaryMap(float exterior_width) : exterior_width_(exterior_width) {}

bool BoundaryMap::load_input_map(const TileMapFormat& format, InputMap& input) {
  // The format is kept because the later conversions from feet depend on its zoom.
  format_ = format;
  polygons_.clear();
  geo_polygons_.clear();
  const PrescriptionAttributeTable attributes;
  const bool loaded = input.render(format, attributes, nullptr, &polygons_, &geo_polygons_, nullptr);
  // A ring that crosses itself is offset and traced loop by loop.
  for (MultipartPolygon<MapPoint>& polygon : polygons_) split_crossing_rings(polygon);
  if (opt::d_polygon != 0) {
    debug_printf(DLOG_TS "load_input_map, polygons_xy count = %i\n", get_current_time_us(),
                 static_cast<int32_t>(polygons_.size()));
  }
  return loaded;
}

bool BoundaryMap::has_exterior() const {
  for (const MultipartPolygon<MapPoint>& polygon : polygons_) {
    for (const PolygonPart<MapPoint>& part : polygon.parts) {
      // Rings of kind kExteriorAlwaysRing do not count here.
      if (part.kind == kExteriorRing) return true;
    }
  }
  return false;
}

// Ground resolution varies with latitude, so one point has to stand for the whole map. Only the
// first polygon is searched, and its empty parts are passed over; 0 tells render that there is no
// usable scale.
double BoundaryMap::reference_feet_per_pixel() const {
  if (geo_polygons_.empty()) return 0.0;
  for (const PolygonPart<LatLon>& part : geo_polygons_.front().parts) {
    if (part.points.empty()) continue;
    const double latitude = part.points.front().latitude;
    return std::isfinite(latitude) ? ground_resolution(latitude, format_.zoom) : 0.0;
  }
  return 0.0;
}

int32_t BoundaryMap::render(bool negative, Rasterizer<MapPoint>& rasterizer, float exterior_offset,
                            float interior_offset, bool field_boundary, bool inner_boundary) const {
  debug_printf(DLOG_TS
               "Boundary: rendering with %.02f sim ext offset, %.02f sim int offset, render exterior = %i, "
               "ext width = %.02f\n",
               get_current_time_us(), static_cast<double>(exterior_offset), static_cast<double>(interior_offset),
               field_boundary ? 1 : 0, static_cast<double>(exterior_width_));
  debug_printf(DLOG_TS "BoundaryMap: type = %i\n", get_current_time_us(), negative ? 1 : 0);
  const double feet = reference_feet_per_pixel();
  // An offset of 30 feet at 0.5 feet per unit becomes 60 units. Without a scale both offsets
  // become 0, which also avoids the division, and the rings are used where they are.
  const float exterior = feet > 0.0 ? static_cast<float>(exterior_offset / feet) : 0.0f;
  const float interior = feet > 0.0 ? static_cast<float>(interior_offset / feet) : 0.0f;
  if (negative) return render_negative(rasterizer, exterior, interior, field_boundary, inner_boundary);
  return render_positive(rasterizer, exterior, interior, field_boundary, inner_boundary);
}

int32_t BoundaryMap::render_positive(Rasterizer<MapPoint>& rasterizer, float exterior, float interior,
                                     bool field_boundary, bool inner_boundary) const {
  int32_t result = kBoundaryNoHeadlands;
  for (const MultipartPolygon<MapPoint>& polygon : polygons_) {
    if (exterior == 0.0f && interior == 0.0f) {
      // With nothing to move, the two flags go straight to the rasterizer as its fill and interior
      // switches.
      rasterizer.draw_multipart_polygon_xy(polygon, field_boundary, inner_boundary);
      result = kBoundaryDrawn;
      continue;
    }
    // A polygon none of whose rings could be moved counts as not drawn.
    MultipartPolygon<MapPoint> offset;
    // The interior offset comes before the exterior one here, the reverse of this method's own
    // order. The flags are applied in this call, which is why the drawing below passes true for
    // both.
    if (offset_boundary(polygon, offset, interior, exterior, true, field_boundary, inner_boundary) &&
        !offset.parts.empty()) {
      rasterizer.draw_multipart_polygon_xy(offset, true, true);
      result = kBoundaryDrawn;
    } else {
      debug_printf(DLOG_TS "_render_pos: error creating polygon at offset\n", get_current_time_us());
    }
  }
  return result;
}

// The result only moves forward: from no polygons, to none controlled once a ring is skipped, to
// drawn once a ring succeeds. A later skip or failure therefore cannot hide an earlier success.
int32_t BoundaryMap::render_negative(Rasterizer<MapPoint>& rasterizer, float exterior, float interior,
                                     bool field_boundary, bool inner_boundary) const {
  if (!field_boundary && !inner_boundary) return kBoundaryNoneControlled;
  int32_t result = kBoundaryNoPolygons;
  const auto skipped = [&result] {
    if (result == kBoundaryNoPolygons) result = kBoundaryNoneControlled;
  };
  // Exterior rings go first in a pass of their own, because tracing them also clears a band on
  // their inner side; holes filled earlier could be erased near the edge.
  if (field_boundary) {
    for (const MultipartPolygon<MapPoint>& polygon : polygons_) {
      for (const PolygonPart<MapPoint>& part : polygon.parts) {
        if (part.kind != kExteriorRing) {
          skipped();
        } else if (trace_exterior(part, rasterizer, exterior)) {
          result = kBoundaryDrawn;
        }
      }
    }
  }
  if (inner_boundary) {
    for (const MultipartPolygon<MapPoint>& polygon : polygons_) {
      for (const PolygonPart<MapPoint>& part : polygon.parts) {
        if (part.kind != kInteriorRing) {
          skipped();
        } else if (fill_interior(part, rasterizer, interior)) {
          result = kBoundaryDrawn;
        }
      }
    }
  }
  return result;
}

// The offset arrives in map units, whereas the band width is still in feet and is converted with
// this ring's own scale: 20 feet at 0.5 feet per unit gives a band of 40.
bool BoundaryMap::trace_exterior(const PolygonPart<MapPoint>& ring, Rasterizer<MapPoint>& rasterizer,
                                 float offset) const {
  const double feet = feet_per_pixel(ring, format_);
  const float band = feet > 0.0 ? static_cast<float>(exterior_width_ / feet) : 0.0f;
  // Declared at this level because traced may point to it until both passes are done.
  PolygonPart<MapPoint> moved;
  const PolygonPart<MapPoint>* traced = &ring;
  if (offset != 0.0f) {
    if (!offset_polygon(ring, nullptr, offset, moved)) {
      debug_printf(DLOG_TS "_render_neg_exterior: Error creating offset polygon\n", get_current_time_us());
      return false;
    }
    traced = &moved;
  }
  if (!OffsetBandTracer{*traced, band, rasterizer, 1}.trace()) {
    debug_printf(DLOG_TS "_render_neg_exterior: error tracing outside\n", get_current_time_us());
    return false;
  }
  // The negated band selects the inner side and value 0 clears it. This has to follow the outer
  // pass, so that paint which strayed inside the ring is removed.
  if (!OffsetBandTracer{*traced, -band, rasterizer, 0}.trace()) {
    debug_printf(DLOG_TS "_render_neg_exterior: error tracing inside\n", get_current_time_us());
    return false;
  }
  return true;
}

bool BoundaryMap::fill_interior(const PolygonPart<MapPoint>& ring, Rasterizer<MapPoint>& rasterizer,
                                float offset) const {
  // Zero and negative offsets both leave the hole as it is, unlike trace_exterior, which also
  // applies negative ones.
  if (offset <= 0.0f) {
    rasterizer.draw_polygon(ring.points, kBoundaryValue, nullptr, 0);
    return true;
  }
  PolygonPart<MapPoint> moved;
  if (!offset_polygon(ring, nullptr, offset, moved)) {
    debug_printf(DLOG_TS "_render_neg_interior: error offsetting\n", get_current_time_us());
    return false;
  }
  rasterizer.draw_polygon(moved.points, kBoundaryValue, nullptr, 0);
  return true;
}

}  // namespace veltrin::mapping
