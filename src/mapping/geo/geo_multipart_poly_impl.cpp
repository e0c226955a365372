/*
 * Answers questions about the whole shape by asking its parts. Corners are merged from the parts'
 * own corners and kept in extents_. Add every part before the first get_extents call, as a kept
 * result is not widened by later ones.
 */
#include "mapping/geo/geo_multipart_poly_impl.h"

#include <algorithm>

#include "util/owned_pointers.h"

namespace geo {

std::vector<GeoPoly*> GeoMultipartPolyImpl::get_polys() const { return owned_pointers(parts_); }

GeoExtents* GeoMultipartPolyImpl::get_extents() {
  if (extents_ != nullptr) return extents_.get();
  double min_latitude = 0.0;
  double min_longitude = 0.0;
  double max_latitude = 0.0;
  double max_longitude = 0.0;
  // Starts from the first part, because starting at 0 would pull 0 into the range: latitudes 40 to
  // 41 and 42 to 43 give 40 to 43, not 0 to 43. Without parts all four values stay 0.
  if (!parts_.empty()) {
    const GeoExtents* first = parts_.front()->get_extents();
    min_latitude = first->get_min()->get_latitude();
    min_longitude = first->get_min()->get_longitude();
    max_latitude = first->get_max()->get_latitude();
    max_longitude = first->get_max()->get_longitude();
  }
  for (const auto& part : parts_) {
    const GeoExtents* extents = part->get_extents();
    min_latitude = std::min(min_latitude, extents->get_min()->get_latitude());
    min_longitude = std::min(min_longitude, extents->get_min()->get_longitude());
    max_latitude = std::max(max_latitude, extents->get_max()->get_latitude());
    max_longitude = std::max(max_longitude, extents->get_max()->get_longitude());
  }
  extents_.reset(
      factory_->create_extents(new GeoPoint(min_latitude, min_longitude), new GeoPoint(max_latitude, max_longitude)));
  return extents_.get();
}

bool GeoMultipartPolyImpl::is_valid() const {
  // True for an empty list, while intersects below is false for it.
  return std::all_of(parts_.begin(), parts_.end(), [](const auto& part) { return part->is_valid(); });
}

bool GeoMultipartPolyImpl::intersects(const GeoPoly* poly) const {
  return std::any_of(parts_.begin(), parts_.end(), [poly](const auto& part) { return part->intersects(poly); });
}

}  // namespace geo
