#include "mapping/maps/check_strip_text.h"

#include "geo/map_point.h"

namespace veltrin::mapping {
namespace {

constexpr std::size_t kStripCount = 2;

// The text between position (just after a "(") and the next ")"; false
// without one. position moves past the ")".
bool take_group(std::string_view text, std::size_t& position, std::string_view& group) {
  const std::size_t close = text.find(')', position);
  if (close == std::string_view::npos) return false;
  group = text.substr(position, close - position);
  position = close + 1;
  return true;
}

void fill_entry(std::string_view pair, double population, CheckStripLocation& strip) {
  LatLon position;
  if (!parse_coordinates(pair, position)) return;
  const MapPoint point = position.to_map_point();
  strip = CheckStripLocation{};
  strip.valid = 1;
  strip.population[0] = population;
  strip.population[1] = 0.0;
  strip.x = point.x;
  strip.y = point.y;
}

}  // namespace

bool parse_check_strip_locations(std::string_view text, double population, CheckStripLocation (&strips)[2]) {
  const std::size_t open = text.find('(');
  if (open == std::string_view::npos) return false;
  const std::string_view keyword = text.substr(0, open);
  std::size_t position = open + 1;
  std::string_view group;
  if (keyword == "POINT") {
    if (!take_group(text, position, group)) return false;
    fill_entry(group, population, strips[0]);
    return true;
  }
  if (keyword != "MULTIPOINT") return false;
  for (std::size_t taken = 0; taken < kStripCount; ++taken) {
    const std::size_t next = text.find('(', position);
    if (next == std::string_view::npos) return taken > 0;
    position = next + 1;
    if (!take_group(text, position, group)) return false;
    fill_entry(group, population, strips[taken]);
  }
  return true;
}

}  // namespace veltrin::mapping
