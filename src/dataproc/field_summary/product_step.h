// What one planting step applied besides seed: each liquid product's area
// and volume, by row, from the modules' cumulative volumes, and the
// insecticide's area and pounds by row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace veltrin::protobuf {
class SummaryData_PassData;
}  // namespace veltrin::protobuf

struct AreaResult;
struct PassEntryIndexes;

namespace veltrin::config {
class PlanterConfig;
}

inline constexpr int kProductRows = 54;
inline constexpr int kLiquidProducts = 2;

// One liquid product as its modules report it.
struct LiquidProductStatus {
  bool present = false;
  double volume = 0.0;  // dispensed in total
  int32_t rows = 0;
  std::array<float, kProductRows> row_applying{};  // above 0: applying
  std::array<double, kProductRows> row_volume{};   // dispensed in total
};

// One row's insecticide meter as a planting step reads it.
struct InsecticideRowStatus {
  float rate = 0.0f;      // pounds per acre
  float applying = 0.0f;  // above 0: applying
};

struct AppliedProducts {
  std::array<LiquidProductStatus, kLiquidProducts> liquids{};
  std::array<InsecticideRowStatus, kProductRows> insecticide{};
};

// The cumulative volumes last seen; below 0 none yet.
struct LiquidVolumeReferences {
  std::array<double, kLiquidProducts> product;
  std::array<std::array<double, kProductRows>, kLiquidProducts> rows;
  LiquidVolumeReferences() { clear(); }
  void clear();
};

struct ProductStepInputs {
  const AppliedProducts& products;
  const veltrin::config::PlanterConfig& config;
  double distance_ft;
  bool no_planting;
};

// How many liquid products a step's increment lists: up to the last present.
std::size_t reported_liquid_products(const AppliedProducts& products);
// The liquid products present, with or without planting; their entries
// are found through entries.
void add_liquid_products_step(const ProductStepInputs& in, LiquidVolumeReferences& references,
                              PassEntryIndexes& entries, veltrin::protobuf::SummaryData_PassData& running,
                              AreaResult& increment);
// The insecticide, when it is enabled and planting is not held off.
void add_insecticide_step(const ProductStepInputs& in, veltrin::protobuf::SummaryData_PassData& running,
                          AreaResult& increment);
