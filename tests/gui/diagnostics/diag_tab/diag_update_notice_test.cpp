// The notes texts of the diagnostic screens: which update the notice names,
// its wording by width, the blinking that keeps the percentage in place,
// the detection notice and the legend hint.
#include "gui/diagnostics/diag_tab/diag_update_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace Gui::test {
namespace {

// Checks the text builders of the diagnostic notice by comparing whole strings, so line breaks and
// padding count as much as the words. The inputs start with every update at -1, meaning not
// running, and the modules detected, which gives an empty notice; a test then switches on what it
// needs. notice() hands in name_of() as the source of names, so the type number shows up in the
// expected text.
DiagNoticeInputs no_updates() {
  DiagNoticeInputs in;
  in.update_percent.fill(-1);
  in.modules_detected = true;
  return in;
}

std::string name_of(int type) { return "type" + std::to_string(type); }

std::string notice(const DiagNoticeInputs& in, int width = 400, bool blink = true) {
  return diag_update_notice_text(in, width, blink, name_of);
}

TEST(DiagUpdateNoticeTest, WordingByWidth) {
  // The widths come in pairs on either side of a limit: 159 and 160, 259 and 260, 359 and 360. A
  // limit moved by one pixel fails one of the rows.
  const struct {
    int width;
    const char* shown;
    const char* blank;
  } cases[] = {
      {159, "Updating\nSRM\nfirmware ...\n42% done", "        \n            \n            \n42% done"},
      {160, "Updating\nSRM firmware ...\n42% done", "        \n                          \n42% done"},
      {259, "Updating\nSRM firmware ...\n42% done", "        \n                          \n42% done"},
      {260, "Updating SRM firmware ...\n42% done", "                              \n42% done"},
      {359, "Updating SRM firmware ...\n42% done", "                              \n42% done"},
      {360, "Updating the SRM firmware ... 42% done", "Updating the SRM firmware ... 42% done"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // In the blank phase the words become spaces but the line breaks stay, so "42% done" keeps its
    // line. The one-line form from 360 up reads the same in both phases.
    EXPECT_EQ(diag_update_text("SRM", 42, c.width, true), c.shown);
    EXPECT_EQ(diag_update_text("SRM", 42, c.width, false), c.blank);
  }
}

TEST(DiagUpdateNoticeTest, NamesTheUpdateFurthestOn) {
  DiagNoticeInputs in = no_updates();
  EXPECT_EQ(notice(in), "");
  in.update_percent[diag_type_index(DiagSystemType::SRM)] = 30;
  in.update_percent[diag_type_index(DiagSystemType::VELLOX)] = 30;
  in.update_percent[diag_type_index(DiagSystemType::NIMBREL)] = 10;
  // Vellox (1) comes before the SRM (11) on the tie.
  EXPECT_EQ(notice(in), "Updating the type1 firmware ... 30% done");
  // 55 beats both 30s. This name does not come from name_of(), or the text would show a type
  // number.
  in.update_percent[diag_type_index(DiagSystemType::KROTOR_INSECTICIDE)] = 55;
  EXPECT_EQ(notice(in), "Updating the kRotor firmware ... 55% done");
  in.test_stand_updating = true;
  in.test_stand_percent = 55;
  EXPECT_EQ(notice(in), "Updating the kRotor firmware ... 55% done") << "the test stand only when further on";
  // At 55 against 55 the kRotor keeps the notice; one percent more hands it to the test stand.
  in.test_stand_percent = 56;
  EXPECT_EQ(notice(in), "Updating the Calvex Ultra firmware ... 56% done");
}

TEST(DiagUpdateNoticeTest, SeedSensorsThenDetection) {
  DiagNoticeInputs in = no_updates();
  in.seed_sensors_updating = true;
  in.seed_sensors_percent = 7;
  EXPECT_EQ(notice(in, 300), "Updating Glimora firmware ...\n7% done");
  in.seed_sensors_updating = false;
  // The detection notice shows once no update runs and the modules are undetected. Its blank phase
  // is one space, which differs from the empty string of having no notice.
  in.modules_detected = false;
  EXPECT_EQ(notice(in, 300, true), "Detecting Devices...");
  EXPECT_EQ(notice(in, 100, true), "Detecting\nDevices...");
  EXPECT_EQ(notice(in, 100, false), " ");
}

TEST(DiagUpdateNoticeTest, LegendHintByWidth) {
  // The hint breaks at the same 160 and 260 limits as the notice, with other line breaks for the
  // longer closing text.
  EXPECT_STREQ(diag_legend_hint(159, false), "Tap any\nblank area\nfor legend");
  EXPECT_STREQ(diag_legend_hint(160, false), "Tap any blank\narea for legend");
  EXPECT_STREQ(diag_legend_hint(259, false), "Tap any blank\narea for legend");
  EXPECT_STREQ(diag_legend_hint(260, false), "Tap any blank area for legend");
  EXPECT_STREQ(diag_legend_hint(100, true), "Tap any\nblank area to\nclose legend");
  EXPECT_STREQ(diag_legend_hint(200, true), "Tap any blank area\nto close legend");
  EXPECT_STREQ(diag_legend_hint(260, true), "Tap any blank area to close legend");
}

}  // namespace
}  // namespace Gui::test
