// Counts the field map set's loads and closings of the prescription and
// plantable maps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "mapping/control/field_map_loaders.h"

// Each call is written to one list as text, so a test can check the order across both maps as well
// as the counts.
struct FakeFieldMapLoaders : veltrin::mapping::FieldMapLoaders {
  int32_t load_prescription(const veltrin::protobuf::FieldConfig& field, const veltrin::config::PlanterConfig&) override {
    calls.push_back("prescription " + field.prescription_name());
    return prescription_result;
  }
  int32_t load_boundary(const veltrin::protobuf::FieldConfig& field, const veltrin::config::PlanterConfig&,
                        uint8_t swath_data_mode) override {
    calls.push_back("boundary " + field.boundary_name() + " " + std::to_string(swath_data_mode));
    return 1;
  }
  void reset_vr_map() override { calls.push_back("reset vr"); }
  void reset_plantable_map() override { calls.push_back("reset plantable"); }

  // Counts calls that begin with the prefix: "reset" covers both kinds of reset, "reset vr" just
  // one. Searching backwards from position 0 can match only at the start of the string.
  int count(const std::string& prefix) const {
    int found = 0;
    for (const std::string& call : calls) found += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return found;
  }

  // Returned by each prescription load; a test changes it to play another result, while the
  // boundary load returns 1 regardless.
  int32_t prescription_result = 1;
  std::vector<std::string> calls;
};
