// The alarm-level table of recorded ButtonState values.
#include <gtest/gtest.h>

#include "FieldMapData.pb.h"
#include "dataproc/messages/button_state.h"

// Levels 0 to 7 each have a row, and -1, 8 and 1000 stand for the values outside that range, which
// read as normal, the same as level 1.
TEST(ButtonStateTest, EveryAlarmLevelMapsToItsState) {
  const std::pair<int32_t, RecordedButtonState> table[] = {
      {-1, kButtonStateNormal}, {0, kButtonStateUnused}, {1, kButtonStateNormal}, {2, kButtonStateAlert},
      {3, kButtonStateAlert},   {4, kButtonStateAlert},  {5, kButtonStateAlarm},  {6, kButtonStateAlarm},
      {7, kButtonStateFailure}, {8, kButtonStateNormal}, {1000, kButtonStateNormal}};
  for (const auto& [level, state] : table) {
    EXPECT_EQ(module_state_level(level), state) << level;
    EXPECT_TRUE(veltrin::protobuf::ButtonState_IsValid(module_state_level(level))) << level;
  }
  EXPECT_EQ(kButtonStateAlarm, veltrin::protobuf::STATE_ALARM);
  EXPECT_EQ(kButtonStateFailure, veltrin::protobuf::STATE_FAILURE);
  // Normal is the state that messages leave out, so an unset state field means normal. Unused has
  // to be written, or it would be read as normal.
  EXPECT_FALSE(button_state_written(kButtonStateNormal));
  EXPECT_TRUE(button_state_written(kButtonStateUnused));
}
