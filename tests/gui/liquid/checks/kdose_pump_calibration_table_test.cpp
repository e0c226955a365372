// The detailed results table of the kDose HD pump calibration drawn into a
// 640x480 image from synthetic records: its rows and row height, the
// tolerance bounds of a step's flow, and the colours of the cells (the
// chosen step white whatever its values, a value out of its limit yellow,
// the one-cell rows of a step without module data or with high pressure).
#include "gui/liquid/checks/kdose_pump_calibration_table.h"

#include <gtest/gtest.h>

#include <memory>

#include "dataproc/health_checks/kdose/kdose_pump_calibration.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_test_records.h"

namespace Gui::test {
namespace {

constexpr Rect kPumpTableAreaOfTest{1, 51, 538, 265};
const Pixel kPumpTableWhiteOfTest{255, 255, 255};
const Pixel kPumpTableGreenOfTest{0, 255, 0};
const Pixel kPumpTableYellowOfTest{255, 255, 0};

std::unique_ptr<KDosePumpCalibrationRecord> table_record(uint32_t begin, uint32_t steps0, uint32_t steps1) {
  auto r = std::make_unique<KDosePumpCalibrationRecord>();
  r->dc_begin = begin;
  r->dc_inc = 5;
  r->point[0].steps_started = steps0;
  r->point[1].steps_started = steps1;
  return r;
}

TEST(KDosePumpCalibrationTableTest, TheRowsFollowTheLargerHalfWithoutTheZeroStep) {
  struct Case {
    uint32_t begin, steps0, steps1;
    int skip, rows;
  };
  const Case cases[] = {{0, 11, 5, 1, 10}, {0, 4, 11, 1, 10}, {15, 11, 5, 0, 11}, {0, 0, 0, 0, 0},
                        {0, 200, 3, 1, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.begin << " " << c.steps0 << " " << c.steps1);
    const KDosePumpTableLayout l =
        KDosePumpCalibrationTable::layout(*table_record(c.begin, c.steps0, c.steps1), kPumpTableAreaOfTest);
    EXPECT_EQ(l.skip, c.skip);
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_EQ(l.column_width, 41);
    EXPECT_DOUBLE_EQ(l.row_height, 265.0 / (c.rows + 3));
  }
  const KDosePumpTableLayout l = KDosePumpCalibrationTable::layout(*table_record(0, 11, 5), kPumpTableAreaOfTest);
  EXPECT_EQ(l.row_y(0), 51 + static_cast<int>(3 * 265.0 / 13));
  EXPECT_EQ(l.column_x(7), 1 + 7 * 41);
}

TEST(KDosePumpCalibrationTableTest, AFlowOnTheToleranceBoundIsAcceptable) {
  EXPECT_TRUE(KDosePumpCalibrationTable::flow_acceptable(8, 25, 6));
  EXPECT_TRUE(KDosePumpCalibrationTable::flow_acceptable(8, 25, 10));
  EXPECT_FALSE(KDosePumpCalibrationTable::flow_acceptable(8, 25, 5.99));
  EXPECT_FALSE(KDosePumpCalibrationTable::flow_acceptable(8, 25, 10.01));
}

TEST(KDosePumpCalibrationTableTest, TheChosenRowIsWhiteAndValuesOutOfTheirLimitsYellow) {
  auto r = table_record(10, 3, 1);
  r->ball_limit = 50;
  r->pressure_minimum = 10;
  r->pressure_maximum = 80;
  auto& low = r->point[0];
  low.expected_flow = 8;
  low.allowed_error = 25;
  low.found = 1;
  low.found_step = 1;
  low.found_duty_cycle = 15;
  auto& step0 = low.step[0];
  step0.flow = 6;  // on the bound
  step0.status_count = 4;
  step0.ball_min = 60;  // above the ball limit
  step0.ball_max = 20;
  step0.row_pressure_min = 5;  // below the minimum
  step0.pump_pressure_max = 90;  // above the maximum
  auto& step1 = low.step[1];
  step1.flow = 1;  // far too low, but chosen
  step1.status_count = 4;
  step1.ball_max = 70;
  low.step[2].status = KDosePumpCalibration::HIGH_PUMP_PRESSURE;
  r->point[1].step[0].status = KDosePumpCalibration::NO_KDOSE_DATA;
  ImageSurface surface;
  surface.fill({0, 0, 0});
  KDosePumpCalibrationTable().draw(surface.cr(), *r, false, kPumpTableAreaOfTest);
  const KDosePumpTableLayout l = KDosePumpCalibrationTable::layout(*r, kPumpTableAreaOfTest);
  // A point near a cell's top left corner, clear of its text and lines.
  const auto cell = [&](int column, int row) { return surface.at(l.column_x(column) + 4, l.row_y(row) + 3); };
  struct Case {
    int column, row;
    Pixel expected;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, kPumpTableGreenOfTest, "10 %"},
      {0, 1, kPumpTableWhiteOfTest, "15 %, the found duty cycle"},
      {1, 0, kPumpTableGreenOfTest, "flow on the bound"},
      {2, 0, kPumpTableGreenOfTest, "flow stability"},
      {3, 0, kPumpTableYellowOfTest, "ball minimum over the limit"},
      {4, 0, kPumpTableGreenOfTest, "ball maximum under the limit"},
      {5, 0, kPumpTableYellowOfTest, "minimum pressure below its limit"},
      {6, 0, kPumpTableYellowOfTest, "maximum pressure above its limit"},
      {1, 1, kPumpTableWhiteOfTest, "chosen step, flow out of tolerance"},
      {4, 1, kPumpTableWhiteOfTest, "chosen step, ball maximum over the limit"},
      {3, 2, kPumpTableYellowOfTest, "high pressure: one cell over the stage"},
      {10, 0, kPumpTableYellowOfTest, "no module data: one cell over the stage"},
      {10, 1, Pixel{0, 0, 0}, "the maximum stage has one row"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cell(c.column, c.row), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace Gui::test
