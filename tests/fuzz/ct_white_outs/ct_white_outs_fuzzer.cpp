// The change tree applying any white-out list, as a change from the companion
// carries one, over a stored configuration with lists at every depth, then
// completed from the stored configuration. The stored configuration is never
// written, and the result is it with at most some of its lists emptied.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "ct_generated/ct_wrappers.h"

namespace {

namespace pb = google::protobuf;
using veltrin::config::PlanterConfig;

// Two crops, each with a nested configuration and a hybrid, and lists in the
// sections, the fertility products and blends and the insecticide sections.
PlanterConfig stored_configuration() {
  PlanterConfig config;
  config.mutable_planter()->add_row_active(true);
  config.mutable_sensors()->mutable_load()->add_row()->set_gain(0.5f);
  config.mutable_lintrel()->add_expected(true);
  veltrin::config::PlanterConfig_Fertility& fertility = *config.mutable_fertility();
  fertility.add_product()->add_row_section(1);
  fertility.mutable_product(0)->add_row_enabled(true);
  fertility.add_liquid_blend_list()->add_ingredient()->set_quantity(2.0);
  config.mutable_insecticide()->add_section()->add_rows_enabled(true);
  config.mutable_insecticide()->add_set_point(1.0);
  for (int c = 0; c < 2; ++c) {
    veltrin::config::PlanterConfig_Crop& crop = *config.add_crop();
    crop.add_seed_hybrid()->add_row_active(true);
    crop.add_seed_active_index(0);
    crop.add_product();
    crop.mutable_planter_config()->mutable_lintrel()->add_expected(false);
    crop.mutable_planter_config()->mutable_variable_rate()->add_planting_drive_section()->add_tank();
  }
  return config;
}

// Empties in expected (a copy of the stored configuration) every list that
// result holds empty, walking the messages both hold; a section that only
// result holds is taken into expected as the tree created it.
void empty_where_emptied(const pb::Message& result, pb::Message* expected) {
  const pb::Descriptor* type = expected->GetDescriptor();
  const pb::Reflection* in_result = result.GetReflection();
  const pb::Reflection* in_expected = expected->GetReflection();
  for (int f = 0; f < type->field_count(); ++f) {
    const pb::FieldDescriptor* field = type->field(f);
    const bool message = field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE;
    if (field->is_repeated()) {
      const int size = in_result->FieldSize(result, field);
      if (size == 0) {
        in_expected->ClearField(expected, field);
      } else if (message && size == in_expected->FieldSize(*expected, field)) {
        for (int i = 0; i < size; ++i) {
          empty_where_emptied(in_result->GetRepeatedMessage(result, field, i),
                              in_expected->MutableRepeatedMessage(expected, field, i));
        }
      }
    } else if (message && in_result->HasField(result, field)) {
      empty_where_emptied(in_result->GetMessage(result, field), in_expected->MutableMessage(expected, field));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const PlanterConfig stored = stored_configuration();
  static const std::string stored_bytes = stored.SerializeAsString();
  veltrin::config::WhiteOutList white_outs;
  if (size > static_cast<std::size_t>(INT32_MAX) || !white_outs.ParseFromArray(data, static_cast<int>(size))) return 0;
  PlanterConfig result;
  {
    veltrin::config::CTPlanterConfig tree(&stored, &result, {}, nullptr);
    for (veltrin::config::WhiteOut white_out : white_outs.white_out()) tree.apply_white_out(white_out);
    tree.copy_base_to_overlay(false);
  }
  if (stored.SerializeAsString() != stored_bytes) std::abort();
  PlanterConfig expected = stored;
  empty_where_emptied(result, &expected);
  if (expected.SerializeAsString() != result.SerializeAsString()) std::abort();
  return 0;
}
