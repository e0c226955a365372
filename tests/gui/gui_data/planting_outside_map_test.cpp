// The prompt shown when the planter plants outside the swath map: its text
// with the distance, its two buttons, and the delete request "Yes" sends to
// the mapping control thread.
#include "gui/gui_data/planting_outside_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_data/gui_data_fixture.h"
#include "packets/mapping_control_packets.h"
#include "support/posted_popups.h"

namespace {

// The delete requests waiting in the mapping control inbox, by their value.
std::vector<int32_t> take_delete_requests() {
  // Takes everything out of the inbox. Requests of another type are released as well but leave no
  // trace in the result, so an empty list means no delete request, not an empty inbox.
  std::vector<int32_t> values;
  while (void* packet = ThreadComm::mapping_control_in_pop()) {
    const auto* request = static_cast<const MappingControlValuePacket*>(packet);
    if (request->type == MAPPING_CONTROL_IN_DELETE_SWATH_DATA) values.push_back(request->value);
    release_mapping_control_packet(packet);
  }
  return values;
}

class PlantingOutsideMapTest : public GuiDataTest {};

TEST_F(PlantingOutsideMapTest, TheNoticeAsksWhetherToStartANewMap) {
  PlantingOutsideMap::handle_event(250);
  const std::vector<Gui::Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "You are planting 250 ft outside the current swath map.  Do you want to DELETE the existing coverage and "
            "create a NEW map at your current location?");
  EXPECT_EQ(popups[0].buttons[0], "Yes");
  EXPECT_EQ(popups[0].buttons[1], "No");
  EXPECT_EQ(popups[0].buttons[2], "");
  // Showing the prompt must not touch the map by itself; only an answer may send a request.
  EXPECT_TRUE(take_delete_requests().empty());
}

TEST_F(PlantingOutsideMapTest, YesDeletesTheCoverageNowAndNoLeavesIt) {
  PlantingOutsideMap::handle_event(250);
  const std::vector<Gui::Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  // The callback receives the button's number counted from 1, so 2 is No, the second text, and
  // must send nothing.
  popups[0].callback(2);
  EXPECT_TRUE(take_delete_requests().empty());
  popups[0].callback(1);
  // The request carries the value 0, not the 250 ft of the notice.
  EXPECT_EQ(take_delete_requests(), std::vector<int32_t>{0});
}

TEST_F(PlantingOutsideMapTest, TwoNoticesGiveTwoPromptsAndTwoDeletes) {
  PlantingOutsideMap::handle_event(250);
  PlantingOutsideMap::handle_event(1200);
  const std::vector<Gui::Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_NE(popups[1].message.find("planting 1200 ft outside"), std::string::npos);
  // Different numbers keep the prompts apart, so the second does not stand in for the first and
  // each can be answered on its own.
  EXPECT_NE(popups[0].number, popups[1].number);
  popups[0].callback(1);
  popups[1].callback(1);
  // Requests are not merged: two Yes answers give two deletes, both with the value 0.
  EXPECT_EQ(take_delete_requests(), (std::vector<int32_t>{0, 0}));
}

TEST_F(PlantingOutsideMapTest, TheNoticeArrivesAsGuiDataPacket30) {
  // Goes through the inbox instead of calling handle_event, so it also covers the step from the
  // packet type to this prompt and the passing on of the distance.
  post_value(GUI_DATA_IN_PLANTING_OUTSIDE_MAP, 75);
  apply_waiting();
  const std::vector<Gui::Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_NE(popups[0].message.find("planting 75 ft outside"), std::string::npos);
}

}  // namespace
