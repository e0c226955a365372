// A change from the companion application whose white-outs fit no list of
// the configuration, applied by the running manager: the saved working set
// stays as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfigMsg.pb.h"
#include "config/change_set/change_set.h"
#include "config_manager/config_manager.h"
#include "manager_test_support.h"
#include "proto/message_compare.h"

namespace config_test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfigChanges;
using veltrin::config::WhiteOut;
using veltrin::config::WhiteOutList;

using CompanionWhiteOutsTest = ManagerTest;

struct Step {
  uint32_t field_tag;
  // Wider than the index of the message, so that -1 can stand for none while the largest unsigned
  // value, 0xffffffff, still fits.
  int64_t index;  // -1: none
};

void add_white_out(PlanterConfigChanges& change, uint32_t field_tag, const std::vector<Step>& path) {
  WhiteOut& white_out = *change.mutable_white_outs()->add_white_out();
  white_out.set_field_tag(field_tag);
  for (const Step& step : path) {
    veltrin::config::WhiteOutField& field = *white_out.add_path();
    field.set_field_tag(step.field_tag);
    if (step.index >= 0) field.set_index(static_cast<uint32_t>(step.index));
  }
}

TEST_F(CompanionWhiteOutsTest, WhiteOutsThatFitNoListLeaveTheWorkingSet) {
  load_factory_defaults();
  PlanterConfig before = saved_planter_config();
  ASSERT_GT(before.crop_size(), 0);
  // One past the last crop: with n crops the valid indexes run from 0 to n - 1, so a path step
  // with this index points at no entry.
  const auto crops = static_cast<int64_t>(before.crop_size());

  PlanterConfigChanges sent;
  add_white_out(sent, PlanterConfig::kCropFieldNumber, {{PlanterConfig::kGpsFieldNumber, -1}});
  add_white_out(sent, PlanterConfig::kCropFieldNumber, {{PlanterConfig::kCropFieldNumber, crops}});
  add_white_out(sent, 1, {{29, -1}, {PlanterConfig::kCropFieldNumber, crops}});
  add_white_out(sent, 9, {{7, 0xffffffff}, {PlanterConfig::kFertilityFieldNumber, -1}});
  add_white_out(sent, PlanterConfig::kCropActiveIndexFieldNumber, {});
  // Zero is not a valid field number in protocol buffers, so neither the tag nor the path can name
  // a field.
  add_white_out(sent, 0, {{0, -1}});
  // As the link decodes it.
  PlanterConfigChanges received;
  ASSERT_TRUE(received.ParseFromString(sent.SerializeAsString()));
  // No configuration changes were put into the message, so the first argument is an empty
  // configuration and the white-outs are the one thing that could alter the working set.
  veltrin::config::submit_changes(std::make_shared<PlanterConfig>(received.changes()),
                                  std::make_shared<WhiteOutList>(received.white_outs()));
  // The file is compared only after a save has been reported as done. Reading it straight after
  // the submission could find the old content simply because nothing had been written yet.
  ASSERT_TRUE(ThreadComm::config_request_save().ok);

  PlanterConfig after = saved_planter_config();
  std::string error;
  EXPECT_TRUE(compare_messages(after, before, &error)) << error;

  // The same road empties the list a well-formed white-out names.
  auto emptied = std::make_shared<WhiteOutList>();
  // Names the crop list with no path. Without this second half the test would also pass if
  // submitted white-outs were ignored altogether.
  emptied->add_white_out()->set_field_tag(PlanterConfig::kCropFieldNumber);
  veltrin::config::submit_changes(std::make_shared<PlanterConfig>(), emptied);
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  EXPECT_EQ(saved_planter_config().crop_size(), 0);
}

}  // namespace
}  // namespace config_test
