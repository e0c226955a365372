// The four key tables of the client/farm/field text sections. Each row is
// {key, in_file (a column of the section), in_data_log (a key=value line
// of a data file's "[Configuration]" block), parse, print}; the row order
// is the column order written. A null parse reads nothing, a null print
// writes nothing.
#pragma once

#include <span>
#include <string>

#include "ClientFarmFieldConfig.pb.h"

namespace FieldConfig {

template <typename Target, typename Source>
struct CffKey {
  const char* key;
  bool in_file;
  bool in_data_log;
  void (*parse)(Target* target, const std::string& value);
  std::string (*print)(const Source& source);
};

// One written row of the farm or field section, read in place from the
// store (a farm row has no field: it reads the empty default).
struct FieldRowSource {
  const std::string& client_name;
  const veltrin::protobuf::FarmConfig& farm;
  const veltrin::protobuf::FieldConfig& field;
};

// One written row of the seed hybrid section.
struct HybridRowSource {
  const veltrin::protobuf::FieldConfig* field;
  const veltrin::protobuf::FieldConfig_Crop* crop;
  const veltrin::protobuf::FieldConfig_Crop_SeedHybrid* hybrid;
};

// One read row of the seed hybrid section: a field's uuid and one crop
// holding one seed hybrid.
struct HybridRowTarget {
  std::string uuid;
  veltrin::protobuf::FieldConfig_Crop crop;
};

using ClientKey = CffKey<veltrin::protobuf::ClientConfig, veltrin::protobuf::ClientConfig>;
using SingleKey = CffKey<veltrin::protobuf::ClientFarmFieldSingleConfig, FieldRowSource>;
using HybridKey = CffKey<HybridRowTarget, HybridRowSource>;

std::span<const ClientKey> client_config_keys();
std::span<const SingleKey> farm_config_keys();
std::span<const SingleKey> field_config_keys();
std::span<const HybridKey> field_seed_hybrid_config_keys();

}  // namespace FieldConfig
