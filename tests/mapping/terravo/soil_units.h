// Map units for the model tests, built from compact component lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mapping/terravo/model/vtlml/map_unit.h"

// One crop's data for a component. A 0 stands for data that is lacking: {"Corn", 0, 150} has a
// yield but no index.
struct YieldSpec {
  const char* crop;
  int32_t prod_index;
  float non_irr_yield;
};

// pct_r is the component's share in percent, which weighs it in the unit's index.
struct ComponentSpec {
  int32_t pct_r;
  int32_t cpi;
  std::vector<YieldSpec> yields;
};

// A calculated map unit of the given components.
inline terravo::model::vtlml::MapUnit* make_map_unit(const std::string& key, const std::vector<ComponentSpec>& components,
                                                     ::logging::ILogger* logger, int32_t id = 1) {
  // The caller owns the returned unit. Symbol and name come from the key, so key "7" gives "S7"
  // and "Soil 7".
  auto* unit = new terravo::model::vtlml::MapUnit(key, "S" + key, "Soil " + key, logger, id, 0xff8000);
  // Ids count from 0 in list order, which gives the keys "co0", "co1" and so on.
  int32_t component_id = 0;
  for (const ComponentSpec& wanted : components) {
    auto* component = new terravo::model::vtlml::Component("co" + std::to_string(component_id), wanted.pct_r, key,
                                                           "Component " + std::to_string(component_id), wanted.cpi,
                                                           component_id);
    ++component_id;
    for (const YieldSpec& yield : wanted.yields) {
      component->add_yield(new terravo::model::vtlml::CropYield(yield.crop, "y", yield.prod_index, yield.non_irr_yield));
    }
    unit->add_component(component);
  }
  // Must follow the last add_component, because the mode and index are worked out from the whole
  // list.
  unit->calculate();
  return unit;
}
