// The productivity modes of soil types: a component's own index, or a
// crop's index or yield.
#pragma once

#include <string>

#include "mapping/terravo/model/rx_prod.h"
#include "mapping/terravo/model/vtlml/map_unit.h"

namespace terravo::model::vtlml {

class SoilTypeProdMode : public RxProdMode {
 public:
  using RxProdMode::RxProdMode;
  virtual float productivity(const Component* component) const = 0;
};

// cpi x pct_r; priority 4, "CPI".
class CompCPIProdMode : public SoilTypeProdMode {
 public:
  static constexpr int32_t kPriority = 4;
  CompCPIProdMode() : SoilTypeProdMode(kPriority) {}
  bool is_available() const override { return true; }
  std::string get_label() const override;
  float productivity(const Component* component) const override;
};

class CropProdMode : public SoilTypeProdMode {
 public:
  CropProdMode(std::string crop_name, int32_t priority) : SoilTypeProdMode(priority), crop_name_(std::move(crop_name)) {}
  bool is_available() const override { return true; }
  // 0 for a component without a yield of the crop.
  float productivity(const Component* component) const override;
  virtual float crop_productivity(const CropYield* yield, int32_t pct) const = 0;
  const std::string& get_crop_name() const { return crop_name_; }

 protected:
  // The translated format with the translated crop name for its "%s".
  std::string crop_label(const char* format) const;

 private:
  std::string crop_name_;
};

// The crop's prod index x pct_r; "%s CPI".
class CropCPIProdMode : public CropProdMode {
 public:
  using CropProdMode::CropProdMode;
  std::string get_label() const override { return crop_label("%s CPI"); }
  float crop_productivity(const CropYield* yield, int32_t pct) const override;
};

// pct_r x the crop's non-irrigated yield; "%s Yield".
class CropYieldProdMode : public CropProdMode {
 public:
  using CropProdMode::CropProdMode;
  std::string get_label() const override { return crop_label("%s Yield"); }
  float crop_productivity(const CropYield* yield, int32_t pct) const override;
};

}  // namespace terravo::model::vtlml
