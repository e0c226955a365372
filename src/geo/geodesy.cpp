// Spherical Mercator projection at a zoom, its inverse, ground resolution,
// flat-earth offsets in feet and the "lon,lat" text form.
#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

#include "geo/map_angles.h"
#include "geo/map_point.h"

namespace veltrin::mapping {
namespace {

// Positions go to pixels through to_pixel and come back through pixel_to_lat_lon, both scaling by
// the grid size of a zoom capped at 23. Distances in feet take a separate, flat path: offset_ft
// measures them from degrees and moved_by_ft turns them back into degrees, without touching the
// grid. Text becomes a position in parse_pair, which parse_coordinates tries with two separators.
constexpr double kEarthCircumferenceFt = 131481144.0;
constexpr double kEarthRadiusM = 6378137.0;
constexpr double kMetresPerFoot = 0.3048;
// The latitude at which the projected world becomes square, so y spans the same number of pixels
// as x.
constexpr double kLatitudeLimit = 85.05112878;
constexpr double kLongitudeLimit = 180.0;
constexpr uint32_t kMaxZoom = 23;

// Pixels along each axis at zoom (above 23 taken as 23).
double grid_size(uint32_t zoom) { return static_cast<double>(uint32_t{256} << std::min(zoom, kMaxZoom)); }

double clamp_latitude(double latitude) { return std::clamp(latitude, -kLatitudeLimit, kLatitudeLimit); }

// Clamped to [0, largest] (NaN to 0), then truncated.
uint32_t to_grid_coordinate(double value, double largest) {
  // The negated test also catches NaN, whose conversion to an integer would be undefined.
  if (!(value > 0.0)) return 0;
  return static_cast<uint32_t>(std::min(value, largest));
}

// The number at the start of text in the classic locale, or 0.
double read_number(std::string_view text) {
  std::istringstream in{std::string(text)};
  // Keeps the decimal sign a point whatever the global locale is.
  in.imbue(std::locale::classic());
  double value = 0.0;
  if (!(in >> value)) return 0.0;
  return value;
}

}  // namespace

MapPoint LatLon::to_map_point() const { return to_pixel(kMaxZoom); }

MapPoint LatLon::to_pixel(uint32_t zoom) const {
  const double size = grid_size(zoom);
  const double largest = size - 1.0;
  const double lon = std::clamp(longitude, -kLongitudeLimit, kLongitudeLimit);
  // The added half turns the later truncation into rounding to the nearest pixel. At zoom 0,
  // longitude 0 gives 128.5 and so pixel 128; longitude 180 gives 256.5, which is limited to 255.
  const double x = (lon + 180.0) / 360.0 * size + 0.5;
  // At a pole s would be 1 or -1 and the logarithm below infinite; the clamped latitude keeps it
  // finite.
  const double s = std::sin(clamp_latitude(latitude) * kMapPi / 180.0);
  const double y = (0.5 - std::log((1.0 + s) / (1.0 - s)) / kMapFourPi) * size + 0.5;
  return MapPoint{to_grid_coordinate(x, largest), to_grid_coordinate(y, largest)};
}

void LatLon::from_pixel(MapPoint pixel, uint32_t zoom) { *this = pixel_to_lat_lon(pixel, zoom); }

LatLon pixel_to_lat_lon(MapPoint pixel, uint32_t zoom) {
  // At zoom 23 the shift gives 2^31, which still fits 32 bits; a larger zoom would overflow
  // without the cap.
  const uint32_t last = (uint32_t{256} << std::min(zoom, kMaxZoom)) - 1;
  const double size = grid_size(zoom);
  const double x = static_cast<double>(std::min(pixel.x, last));
  const double y = static_cast<double>(std::min(pixel.y, last));
  LatLon position;
  // At zoom 0, pixel 10 gives -165.9375 degrees, which to_pixel turns back into 10.5 and truncates
  // to 10.
  position.longitude = (x / size - 0.5) * 360.0;
  position.latitude = 90.0 - std::atan(std::exp((0.5 - y / size) * -2.0 * kMapPi)) * 360.0 / kMapPi;
  return position;
}

double ground_resolution(double latitude, uint32_t zoom) {
  // The length of the parallel in metres, shared among the pixels of a row and turned into feet.
  // It halves with each zoom step up to 23, and at latitude 60 it is half that of the equator.
  return std::cos(clamp_latitude(latitude) * kMapPi / 180.0) * 2.0 * kMapPi * kEarthRadiusM / grid_size(zoom) /
         kMetresPerFoot;
}

float LatLon::distance_ft(const LatLon& other) const {
  double east = 0.0;
  double north = 0.0;
  offset_ft(other, &east, &north);
  return static_cast<float>(std::sqrt(east * east + north * north));
}

void LatLon::offset_ft(const LatLon& other, double* east, double* north) const {
  // One degree north is 131481144 / 360 = 365225.4 feet. East feet shrink by the cosine of this
  // position's latitude, not the other's.
  if (north != nullptr) *north = (latitude - other.latitude) * kEarthCircumferenceFt / 360.0;
  if (east != nullptr) {
    *east = std::cos(latitude * kMapPi / 180.0) * kEarthCircumferenceFt * (longitude - other.longitude) / 360.0;
  }
}

void LatLon::moved_by_ft(double east, double north, const LatLon& origin) {
  // Latitude is set first because the next line takes the cosine of the new latitude, the one
  // offset_ft uses when it measures the result from origin.
  latitude = north * 360.0 / kEarthCircumferenceFt + origin.latitude;
  longitude = east * 360.0 / kEarthCircumferenceFt / std::cos(latitude * kMapPi / 180.0) + origin.longitude;
}

bool LatLon::parse_pair(std::string_view text, char separator) {
  const size_t first = text.find(separator);
  // Finding the same place from both ends proves that the separator occurs once.
  if (first == std::string_view::npos || first != text.rfind(separator)) return false;
  if (first == 0 || first + 1 == text.size()) return false;
  // With a comma, "-96.5,41.25" gives longitude -96.5 and latitude 41.25. A half without a leading
  // number reads as 0.
  longitude = read_number(text.substr(0, first));
  latitude = read_number(text.substr(first + 1));
  return true;
}

bool parse_coordinates(std::string_view text, LatLon& position) {
  // The comma goes first, so "10, 20" splits there and the number reader skips the blank.
  return position.parse_pair(text, ',') || position.parse_pair(text, ' ');
}

MapPoint zoom23_to_zoom(MapPoint pixel, uint32_t zoom) {
  // Returning here also keeps the shift counts below from wrapping under zero.
  if (zoom >= kMaxZoom) return pixel;
  // Half a target pixel, for rounding. At zoom 21 the shift is 2 and half is 2, so 5 becomes 7 >>
  // 2 = 1 and 6 becomes 8 >> 2 = 2.
  const uint32_t half = uint32_t{1} << (kMaxZoom - 1 - zoom);
  const uint32_t shift = kMaxZoom - zoom;
  return MapPoint{(pixel.x + half) >> shift, (pixel.y + half) >> shift};
}

}  // namespace veltrin::mapping
