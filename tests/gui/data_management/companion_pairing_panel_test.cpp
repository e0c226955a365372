// The companion app's pairing panel on the web setup screen (window 69),
// drawn into an image surface with the data jobs run at once in a working
// folder of the test's own: the key box shows the program's stored key,
// "New Key" and "Clear Key" ask first while a key is stored, and their
// answers change the stored key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "companion/link/pairing_key_store.h"
#include "gui/data_management/data_management_screens.h"
#include "gui/data_management/data_screen_fixture.h"
#include "gui/data_management/import_export/companion_pairing_panel.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

constexpr int kPairingDataTab = 64;
// The tests tap these rectangles directly, so they must follow the panel's layout when its buttons
// move.
constexpr Rect kNewKeyRect{1, 353, 268, 126};
constexpr Rect kClearKeyRect{271, 353, 268, 126};

// The store is looked up at each call, so an expectation compares with what is stored at that
// moment and not with an earlier copy.
veltrin::mfi::PairingKeyStore& stored_keys() { return *veltrin::mfi::PairingKeyStore::program(); }

// The key box's text without its spaces and line breaks.
std::string digits_of(std::string text) {
  // The box breaks the key into groups, while the store's hex text is unbroken; the two compare
  // equal only once the separators are gone.
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
  return text;
}

class CompanionPairingPanelTest : public DataScreenTest {
 protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    // A skip in the base SetUp returns from that function only, so without this check the folder
    // would be created for a test that will not run.
    if (IsSkipped()) return;
    // The path is relative and lands in the test's own working folder. A key cannot be made
    // without this folder, as the last test shows by removing it.
    std::filesystem::create_directories("config");
  }
  ConfigDataWebScreen& shown_web_setup() {
    auto& web = shown_from<ConfigDataWebScreen>(kPairingDataTab, 69);
    ImageSurface image;
    web.draw(image.cr());
    // Popups left from showing the screen are dropped here, so what a test takes later comes from
    // its own taps.
    take_posted_popups();
    return web;
  }
  static std::string key_box(ConfigDataWebScreen& web) {
    return text_in(web.text_box(ConfigDataWebScreen::kPairingKeyBox));
  }
};

TEST(PairingKeyGroupsTest, SixtyFourDigitsShowAsEightGroupsOfEightOnTwoLines) {
  const std::string hex = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
  EXPECT_EQ(pairing_key_groups(hex),
            "01234567 89abcdef 01234567 89abcdef\n01234567 89abcdef 01234567 89abcdef");
  // Text shorter than a group comes back as it is, with no padding or trailing space.
  EXPECT_EQ(pairing_key_groups("0123"), "0123");
  EXPECT_EQ(pairing_key_groups(""), "");
}

TEST_F(CompanionPairingPanelTest, TheKeyBoxShowsTheStoredKeyOrSaysThereIsNone) {
  ConfigDataWebScreen& web = shown_web_setup();
  EXPECT_EQ(key_box(web), "No pairing key");
  EXPECT_EQ(text_in(web.text_box(6)), "Companion App Pairing Key");

  ASSERT_TRUE(stored_keys().make());
  // The key was made directly in the store and not through the panel, so the screen is shown again
  // before its box is read.
  ConfigDataWebScreen& again = shown_web_setup();
  EXPECT_EQ(digits_of(key_box(again)), stored_keys().hex());
  // The check above ignores spacing; this one also holds the box to the grouping and the line
  // break.
  EXPECT_EQ(key_box(again), pairing_key_groups(stored_keys().hex()));
}

TEST_F(CompanionPairingPanelTest, NewKeyMakesOneAtOnceWhileNoneIsStored) {
  ConfigDataWebScreen& web = shown_web_setup();
  tap_rect(kNewKeyRect);
  EXPECT_TRUE(take_posted_popups().empty());
  // Asserting the length first keeps the next comparison from passing on two empty texts.
  ASSERT_EQ(stored_keys().hex().size(), 64u);
  EXPECT_EQ(digits_of(key_box(web)), stored_keys().hex());
}

TEST_F(CompanionPairingPanelTest, NewKeyAsksFirstAndOnlyYesReplacesTheKey) {
  ASSERT_TRUE(stored_keys().make());
  // This is a copy, so it still holds the old key after the store has replaced it.
  const std::string first = stored_keys().hex();
  ConfigDataWebScreen& web = shown_web_setup();

  tap_rect(kNewKeyRect);
  std::vector<Popup> asked = take_posted_popups();
  // An assertion and not an expectation, because the lines below index the first popup.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].message,
            "Are you sure that you want to make a new pairing key?  The companion app must then be paired again.");
  EXPECT_EQ(asked[0].buttons[0], "Yes");
  EXPECT_EQ(asked[0].buttons[1], "No");
  EXPECT_EQ(stored_keys().hex(), first);

  // Answers count from 1 while the button array counts from 0: 1 is "Yes" and 2 is "No". The test
  // passes the answer to the screen itself, with the tag that tells the two questions apart.
  web.on_popup_answer(CompanionPairingPanel::kNewKeyTag, 2);
  EXPECT_EQ(stored_keys().hex(), first);
  EXPECT_EQ(digits_of(key_box(web)), first);

  web.on_popup_answer(CompanionPairingPanel::kNewKeyTag, 1);
  const std::string second = stored_keys().hex();
  EXPECT_EQ(second.size(), 64u);
  EXPECT_NE(second, first);
  EXPECT_EQ(digits_of(key_box(web)), second);
}

TEST_F(CompanionPairingPanelTest, ClearKeyAsksFirstAndYesEmptiesTheStore) {
  ASSERT_TRUE(stored_keys().make());
  const std::string key = stored_keys().hex();
  ConfigDataWebScreen& web = shown_web_setup();

  tap_rect(kClearKeyRect);
  std::vector<Popup> asked = take_posted_popups();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].message,
            "Are you sure that you want to clear the pairing key?  The companion app must then be paired again.");
  web.on_popup_answer(CompanionPairingPanel::kClearKeyTag, 2);
  EXPECT_EQ(stored_keys().hex(), key);

  web.on_popup_answer(CompanionPairingPanel::kClearKeyTag, 1);
  EXPECT_FALSE(stored_keys().key().has_value());
  // Clearing must remove the key's file as well as the key the store reports.
  EXPECT_FALSE(std::filesystem::exists(veltrin::mfi::PairingKeyStore::kProgramPath));
  EXPECT_EQ(key_box(web), "No pairing key");

  tap_rect(kClearKeyRect);  // nothing left to clear
  EXPECT_TRUE(take_posted_popups().empty());
}

TEST_F(CompanionPairingPanelTest, AKeyThatCannotBeMadeIsReportedAndTheBoxStaysAsItWas) {
  ConfigDataWebScreen& web = shown_web_setup();
  // The folder goes only after the screen is up, so the tap is the first step to meet the failure.
  // With no key stored there is no question first, and the single popup is the report.
  std::filesystem::remove_all("config");
  tap_rect(kNewKeyRect);
  std::vector<Popup> told = take_posted_popups();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].message, "The pairing key could not be made.");
  EXPECT_EQ(key_box(web), "No pairing key");
}

}  // namespace
}  // namespace Gui::test
