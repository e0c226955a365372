/*
 * Keeps attributes in a map ordered by name and zones in a list, and passes attributes on to the
 * zones. Adding an attribute or a zone applies nothing by itself, so update_zone_values has to run
 * afterwards for the zones to take the values.
 */
#include "mapping/terravo/model/rx.h"

#include <algorithm>

#include "util/owned_pointers.h"

namespace terravo::model {
namespace {

unsigned char ascii_lower(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Only A to Z change: 'Q' is 81 - 65 + 97 = 113, which is 'q'. Working on unsigned bytes sorts
  // those above 127 after the ASCII letters.
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return ascii_lower(x) < ascii_lower(y); });
}

void Rx::add_attribute(RxAttribute* attribute) {
  std::unique_ptr<RxAttribute> owned(attribute);
  const auto found = attributes_.find(attribute->get_name());
  // Erased first because emplace leaves an existing entry alone, and because the key goes too:
  // replacing "seed" with "SEED" also changes the stored spelling.
  if (found != attributes_.end()) attributes_.erase(found);
  attributes_.emplace(attribute->get_name(), std::move(owned));
}

RxAttribute* Rx::get_attribute(const std::string& name) const {
  const auto found = attributes_.find(name);
  return found == attributes_.end() ? nullptr : found->second.get();
}

std::vector<RxAttribute*> Rx::get_attributes() const { return owned_pointers(attributes_); }

std::vector<RxZone*> Rx::get_zones() const { return owned_pointers(zones_); }

void Rx::update_zone_values() {
  for (const auto& entry : attributes_) update_zone_values(entry.second.get());
}

void Rx::update_zone_values(RxAttribute* attribute) {
  for (const auto& zone : zones_) zone->apply_attribute(attribute);
}

std::vector<RxZone*> Rx::get_zones_with_value(const RxAttribute* attribute) const {
  std::vector<RxZone*> zones;
  for (const auto& zone : zones_) {
    if (zone->has_value(attribute)) zones.push_back(zone.get());
  }
  return zones;
}

double Rx::average_zone_value(const std::string& name) const {
  double total_area = 0.0;
  double weighted_sum = 0.0;
  for (const auto& zone : zones_) {
    const RxZoneValue* value = zone->get_value(name);
    // A zone without the name adds neither area nor rate, so it does not pull the mean towards 0.
    if (value == nullptr) continue;
    const double area = zone->get_area();
    total_area += area;
    weighted_sum += area * value->get_value();
  }
  // Areas 10 and 30 with rates 30 and 50 give (300 + 1500) / 40 = 45. The test also prevents 0 / 0
  // when no zone holds the name.
  return weighted_sum > 0.0 ? weighted_sum / total_area : 0.0;
}

}  // namespace terravo::model
