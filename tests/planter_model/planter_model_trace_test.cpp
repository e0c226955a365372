// Tests of the planter model's trace lines in its named logger.
#include "planter_model/planter_model_trace.h"

#include <gtest/gtest.h>

#include <memory>

#include "planter_model/planter_model.h"
#include "planter_model_test_support.h"
#include "support/named_log_capture.h"

namespace veltrin::planting::planter_model {
namespace {

using planter_model_test::moving_state;

// The mode chooses how a pivoting element finds its heading: 0 works from the turn radius, 1 from
// the track. It has to be in the config before set_configuration.
std::unique_ptr<PlanterModel> trace_model(uint8_t pivot_mode) {
  auto model = std::make_unique<PlanterModel>();
  PlanterModelConfig config = planter_model_test::towed_planter(4);
  config.pivot_mode = pivot_mode;
  model->set_configuration(config);
  return model;
}

// A planter on a pivoting hitch that starts at heading 0, which is the old heading in the
// smoothing line. Its x and arm match the planter offset of towed_planter.
PlanterElement trace_planter() {
  PlanterElement element(ELEMENT_PLANTER);
  element.x = -10.0f;
  element.arm = -10.0f;
  element.hitch_pivot = true;
  element.state = moving_state(0.0f, 0.0f, 6.0f);
  return element;
}

TEST(PlanterModelTraceTest, TurnRadiusPivotWritesTheTriangleAndTheSmoothing) {
  NamedLogCapture capture(kPlanterModelLoggerName, kPlanterModelTraceLevel);
  auto model = trace_model(0);
  PlanterElement element = trace_planter();
  PlanterElementState parent = moving_state(10.0f, 10.0f, 6.5f);
  // moving_state leaves the weight alone, so it is set here; the smoothed heading below depends on
  // it.
  parent.weight = 1;
  element.update(parent, *model);
  const std::vector<NamedLogCapture::Record> records = capture.take_records();
  // Stops the test before records are indexed that were not written.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].message, "Model pivot (7) a,b,t,r,refx,x = 90.00,60.00,30.00,10.00,0.00,-10.00");
  // The new heading is the parent's 10 plus the triangle's t of 30, so 40. With weight 1 the
  // result is halfway between the old 0 and the new 40, so 20. The speed is the parent's 6.5, not
  // the planter's own 6.
  EXPECT_EQ(records[1].message, "Model pivot (7) ref,new,old,weighted,weight,speed = 10.00,40.00,0.00,20.00,1.00,6.50");
  EXPECT_NE(records[0].source.find("planter_model_trace"), std::string::npos);
  EXPECT_GT(records[0].line, 0);
}

TEST(PlanterModelTraceTest, TrackFollowingPivotWritesItsPoints) {
  NamedLogCapture capture(kPlanterModelLoggerName, kPlanterModelTraceLevel);
  auto model = trace_model(1);
  PlanterElement element = trace_planter();
  // Puts the planter 20 map units from its parent, which at scale 0.5 is 10, the length of its
  // arm.
  element.state.map_y += 20;
  PlanterElementState parent = moving_state(10.0f, 0.0f, 6.0f);
  element.update(parent, *model);
  // The last four numbers are the parent's map position followed by the planter's, the latter with
  // the 20 units added above.
  EXPECT_EQ(capture.take(),
            std::vector<std::string>{"Model pivot (7) 0,10.00,-10.00,0.00,0.00,1000000,2000000,1000000,2000020"});
}

TEST(PlanterModelTraceTest, NothingIsWrittenAboveDebugLevel) {
  // The same kind of turn that writes two lines in the first test; only the logger's level keeps
  // them back here.
  NamedLogCapture capture(kPlanterModelLoggerName, 4);
  auto model = trace_model(0);
  PlanterElement element = trace_planter();
  element.update(moving_state(10.0f, 10.0f, 6.0f), *model);
  EXPECT_TRUE(capture.take().empty());
}

}  // namespace
}  // namespace veltrin::planting::planter_model
