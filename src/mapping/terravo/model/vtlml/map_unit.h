// Soil data of a VTLML field: map units, the soil components covering a
// share of each, and the components' crop yields; a map unit turns them
// into one productivity mode and index.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/model/rx_prod.h"

namespace terravo::model::vtlml {

class CropYield {
 public:
  CropYield(std::string crop_name, float non_irr_yield, int32_t id)
      : non_irr_yield_(non_irr_yield), crop_name_(std::move(crop_name)), id_(id) {}
  CropYield(std::string crop_name, std::string yield_key, int32_t prod_index, float non_irr_yield)
      : prod_index_(prod_index), non_irr_yield_(non_irr_yield), crop_name_(std::move(crop_name)), id_(-1),
        yield_key_(std::move(yield_key)) {}
  virtual ~CropYield() = default;

  int32_t get_prod_index() const { return prod_index_; }
  void set_prod_index(int32_t prod_index) { prod_index_ = prod_index; }
  float get_non_irr_yield() const { return non_irr_yield_; }
  void set_non_irr_yield(float non_irr_yield) { non_irr_yield_ = non_irr_yield; }
  const std::string& get_crop_name() const { return crop_name_; }
  const std::string& get_yield_key() const { return yield_key_; }
  void set_yield_key(std::string yield_key) { yield_key_ = std::move(yield_key); }
  int32_t get_id() const { return id_; }

 private:
  int32_t prod_index_ = 0;
  float non_irr_yield_;
  std::string crop_name_;
  int32_t id_;
  std::string yield_key_;
};

class Component {
 public:
  Component(std::string key, int32_t pct_r, std::string map_unit_key, std::string name, int32_t cpi, int32_t id)
      : pct_r_(pct_r), key_(std::move(key)), map_unit_key_(std::move(map_unit_key)), name_(std::move(name)), cpi_(cpi),
        id_(id) {}
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  int32_t get_pct_r() const { return pct_r_; }
  const std::string& get_key() const { return key_; }
  const std::string& get_map_unit_key() const { return map_unit_key_; }
  const std::string& get_name() const { return name_; }
  int32_t get_cpi() const { return cpi_; }
  int32_t get_id() const { return id_; }
  // Takes ownership.
  void add_yield(CropYield* yield) { yields_.emplace_back(yield); }
  std::vector<CropYield*> get_yields() const;
  // The first yield of exactly that crop name, or null.
  CropYield* find_yield(const std::string& crop_name) const;

 private:
  int32_t pct_r_;
  std::string key_;
  std::string map_unit_key_;
  std::string name_;
  int32_t cpi_;
  int32_t id_;
  std::vector<std::unique_ptr<CropYield>> yields_;
};

class MapUnit {
 public:
  // The logger is not owned.
  MapUnit(std::string key, std::string symbol, std::string name, ::logging::ILogger* logger, int32_t id,
          uint32_t legend_color);
  MapUnit(const MapUnit&) = delete;
  MapUnit& operator=(const MapUnit&) = delete;
  virtual ~MapUnit() = default;

  const std::string& get_key() const { return key_; }
  const std::string& get_symbol() const { return symbol_; }
  const std::string& get_name() const { return name_; }
  int32_t get_id() const { return id_; }
  void set_id(int32_t id) { id_ = id; }
  uint32_t get_legend_color() const { return legend_color_; }
  void set_legend_color(uint32_t color) { legend_color_ = color; }
  // Takes ownership.
  void add_component(Component* component) { components_.emplace_back(component); }
  std::vector<Component*> get_components() const;
  RxProdMode* get_prod_mode() const { return prod_mode_.get(); }
  // Takes ownership and destroys the previous mode.
  void set_prod_mode(RxProdMode* mode) { prod_mode_.reset(mode); }
  RxProdIndex* get_prod_index() const { return prod_index_.get(); }

  // Chooses the mode from the major component with data.
  void calculate_productivity();
  // The pct_r-weighted mean productivity under the mode.
  void calculate_prod_index();
  void calculate() {
    calculate_productivity();
    calculate_prod_index();
  }

 private:
  std::string key_;
  std::string symbol_;
  std::string name_;
  std::vector<std::unique_ptr<Component>> components_;
  int32_t id_;
  uint32_t legend_color_;
  std::unique_ptr<RxProdMode> prod_mode_;
  std::unique_ptr<RxProdIndex> prod_index_;
  // The mode of an index of 0 when no productivity is available.
  std::unique_ptr<RxProdMode> unavailable_index_mode_;
  ::logging::ILogger* logger_;
};

}  // namespace terravo::model::vtlml
