// A large configuration for the benchmarks: a 54-row planter with every
// per-row list filled and 10 crops, and a client/farm/field tree of 500
// fields (10 clients of 5 farms of 10 fields).
#pragma once

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"

veltrin::config::PlanterConfig full_planter_config();
veltrin::protobuf::ClientFarmFieldConfig full_client_tree();
