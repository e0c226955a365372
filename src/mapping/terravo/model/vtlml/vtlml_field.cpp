/*
 * Manages the lifetime of a field's model, in which other objects may hold raw pointers to the map
 * units owned here. A unit displaced by add_map_unit is therefore retained until the field is
 * destroyed.
 */
#include "mapping/terravo/model/vtlml/vtlml_field.h"

#include "util/owned_pointers.h"

namespace terravo::model::vtlml {

VTLMLField::VTLMLField(Rx* rx, geo::GeoFactory* factory) : factory_(factory), rx_(rx) {}

VTLMLField::VTLMLField(Rx* rx, std::string name, Client* client, Farm* farm, geo::GeoFactory* factory, int32_t id)
    : factory_(factory), rx_(rx), client_(client), farm_(farm), name_(std::move(name)), id_(id) {}

// The prescription's zones refer to the map units: they go first.
VTLMLField::~VTLMLField() {
  // Implicit destruction, in reverse declaration order, would drop the map units before rx_. The
  // factories are left to it and go last.
  rx_.reset();
  map_units_.clear();
  kept_map_units_.clear();
  boundary_.reset();
  extents_.reset();
}

void VTLMLField::add_map_unit(MapUnit* map_unit) {
  std::unique_ptr<MapUnit>& entry = map_units_[map_unit->get_key()];
  // Without this check, re-adding a unit would give it two owners: the kept list and the map.
  if (entry.get() == map_unit) return;
  if (entry != nullptr) kept_map_units_.push_back(std::move(entry));
  entry.reset(map_unit);
}

std::vector<MapUnit*> VTLMLField::get_map_units() const { return owned_pointers(map_units_); }

std::map<std::string, MapUnit*> VTLMLField::get_map_unit_map() const { return owned_pointer_map(map_units_); }

void VTLMLField::set_map_unit_map(const std::map<std::string, MapUnit*>& map_units) {
  std::map<std::string, std::unique_ptr<MapUnit>> replaced;
  for (const auto& entry : map_units) {
    auto current = map_units_.find(entry.first);
    // Moving the existing owner avoids wrapping the same pointer twice.
    if (current != map_units_.end() && current->second.get() == entry.second) {
      replaced.emplace(entry.first, std::move(current->second));
    } else {
      replaced.emplace(entry.first, entry.second);
    }
  }
  // Units not carried over are destroyed here, unlike in add_map_unit, so nothing may still refer
  // to them.
  map_units_ = std::move(replaced);
}

}  // namespace terravo::model::vtlml
