// A large configuration for the benchmarks: a 54-row planter with every
// per-row list filled and 10 crops, and a client/farm/field tree of 10
// clients of 5 farms, its fields spread evenly over the farms.
#pragma once

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"

veltrin::config::PlanterConfig full_planter_config();
// The large configuration made valid where its filler values are not.
veltrin::config::PlanterConfig valid_full_planter_config();
// The most fields the store holds, and the tree of that many.
inline constexpr int kLargeTreeFields = 500;

veltrin::protobuf::ClientFarmFieldConfig full_client_tree(int fields);
