// The auxiliary channel texts: type names, the raw formatter's clamping,
// and the scaled readings of each channel type in both unit systems.
#include "gui/diagnostics/row_module_pages/aux_channel_texts.h"

#include <gtest/gtest.h>

namespace Gui {
namespace {

TEST(AuxChannelTexts, TypeNames) {
  const struct {
    int type;
    const char* name;
  } cases[] = {{0, ""},         {1, "Vac"},         {3, "Lift Switch"}, {9, "High Flow"},
               {13, "Liq Flow"}, {14, "Liq Flow 2"}, {15, "unknown"},     {-2, "unknown"}};
  for (const auto& c : cases) EXPECT_EQ(format_aux_channel_type(c.type), c.name) << c.type;
}

TEST(AuxChannelTexts, RawFormatterClampsAndNeverShows4096Counts) {
  const struct {
    int32_t mode;
    float fraction;
    const char* text;
  } cases[] = {{kAuxVoltage, 0.1f, "0.500 V"},   {kAuxFraction, 0.1f, "0.100 / 1"}, {kAuxCounts, 1.0f, "4095"},
               {kAuxCounts, 2.5f, "4095"},       {kAuxCounts, -1.0f, "0"},         {kAuxVoltage, 7.0f, "5.000 V"},
               {kAuxCounts, 0.5f, "2048"},       {kAuxScaled1, 0.5f, "?"},          {kAuxBadMode, 0.5f, "?"},
               {99, 0.5f, "?"}};
  for (const auto& c : cases) EXPECT_EQ(format_aux_raw(c.mode, c.fraction), c.text) << c.mode << " " << c.fraction;
}

TEST(AuxChannelTexts, ScaledReadingsByChannelType) {
  AuxReadingSources sources;
  sources.pneumatic = 12.34f;
  sources.liquid_pressure_psi = 10.0f;
  sources.liquid_flow_gps = 0.5f;
  sources.product_count = 1;
  sources.products[0] = {true, 1, -10, 3.0f, true};
  const struct {
    int32_t mode;
    AuxChannel channel;
    bool metric;
    float cal;
    const char* text;
  } cases[] = {
      {kAuxScaled1, {1, 0, 4096, 0, 0}, false, 0, "12.3 \" H2O"},
      {kAuxScaled2, {11, 0, 4096, 0, 0}, false, 0, "12.3 inch"},
      {kAuxScaled1, {3, 2049, 4096, 0, 0}, false, 0, "Lifted"},
      {kAuxScaled1, {3, 2048, 4096, 0, 0}, false, 0, "Lowered"},
      {kAuxScaled1, {4, 2048, 4096, 0, 0}, false, 0, "2.50 Volts"},
      {kAuxScaled1, {77, 128, 256, 0, 0}, false, 0, "2.50 Volts"},
      {kAuxScaled1, {12, 0, 4096, 0, 0}, false, 0, "10 PSI"},
      {kAuxScaled1, {12, 0, 4096, 0, 0}, true, 0, "69 kPa"},
      {kAuxScaled1, {13, 100, 4096, 0, 0}, false, 0, "0.5 Gal/S"},
      {kAuxScaled1, {13, 100, 4096, 0, 0}, false, 100.0f, "2 Gal/S"},
      {kAuxScaled1, {13, 100, 4096, 0, 0}, true, 100.0f, "7.57 L/S"},
      // 57787 counts on the product's channel: 300 gpm less 10 %.
      {kAuxScaled1, {6, 57787, 65536, 0, 1}, false, 0, "270.00 gpm"},
      {kAuxScaled1, {6, 57787, 65536, 0, 0}, false, 0, "0.00 gpm"},
      // An 8-bit count is scaled by 16 and taken as 16 bits.
      {kAuxScaled1, {9, 250, 256, 0, 1}, false, 0, "135.05 gpm"},
      {kAuxScaled2, {9, 0, 4096, 5, 1}, false, 0, "3.00 gpa"},
      {kAuxScaled2, {9, 0, 4096, 5, 1}, true, 0, "28.06 lph"},
      {kAuxScaled2, {9, 0, 4096, 5, 2}, false, 0, "no set"},
      {kAuxScaled2, {9, 0, 4096, -1, 1}, false, 0, "no val"},
      {kAuxCounts, {1, 4096, 4096, 0, 0}, false, 0, "4095"},
      {kAuxFraction, {1, 64, 256, 0, 0}, false, 0, "0.250 / 1"},
      {6, {1, 64, 256, 0, 0}, false, 0, "?"},
  };
  for (const auto& c : cases) {
    sources.metric = c.metric;
    sources.flow_cal_factor = c.cal;
    EXPECT_EQ(format_aux_channel_value(c.mode, c.channel, sources), c.text)
        << "mode " << c.mode << " type " << c.channel.type << " raw " << c.channel.raw;
  }
}

TEST(AuxChannelTexts, FlowNeedsAMeridoxProductWithinTheConfiguredCount) {
  AuxReadingSources sources;
  sources.products[0] = {false, 0, 0, 0.0f, true};
  sources.products[1] = {true, 0, 0, 1.5f, true};
  const AuxChannel channel{9, 0, 4096, 3, 0};
  sources.product_count = 1;
  EXPECT_EQ(format_aux_channel_value(kAuxScaled2, channel, sources), "no set") << "the second product is not counted";
  sources.product_count = 2;
  EXPECT_EQ(format_aux_channel_value(kAuxScaled2, channel, sources), "1.50 gpa");
}

}  // namespace
}  // namespace Gui
