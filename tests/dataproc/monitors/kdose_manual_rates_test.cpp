// The kDose products' manual section rates: the 0 to 500 bounds, which
// products and sections a change reaches, what goes to the planter control
// thread, a sharing peer and the configuration, the seeding of manual mode,
// and the mirror record a peer sends.
#include "dataproc/monitors/kdose/kdose_manual_rates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PlanterConfig.pb.h"
#include "companion/remote_display.h"
#include "monitor_posts.h"
#include "packets/dc_kdose_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "support/recording_config_manager.h"
#include "support/shared_records.h"

namespace kdose_manual_rates_test {
namespace {

using veltrin::config::PlanterConfig;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using Packet5 = PlanterControlKdoseVrModePacket;

constexpr int64_t kNow = 5'000'000;

PlanterConfig kdose_rates_config() {
  PlanterConfig config;
  for (float default_rate : {6.0f, 8.0f}) config.mutable_fertility()->add_product()->set_default_rate(default_rate);
  return config;
}

// Two enabled products of three sections each at 10, 20 and 30; rows 0 to 5
// map two to a section with targets 11, 22 and 33.
KDoseStatus kdose_rates_status() {
  KDoseStatus status;
  for (KDoseProductStatus& product : status.products) {
    product.enabled = 1;
    product.section_count = 3;
    product.mapped_rows = 6;
    product.diagnostics_valid = 1;
    product.vr_mode = VariableRate::VR_MODE_MANUAL;
    product.vr_manual_mode = VariableRate::VR_MANUAL_MODE_MULTIPLE;
    for (int j = 0; j < 3; ++j) product.sections[static_cast<std::size_t>(j)].manual_rate = 10.0f * (j + 1);
    for (int r = 0; r < 6; ++r) {
      product.rows[static_cast<std::size_t>(r)].section = r / 2;
      product.rows[static_cast<std::size_t>(r)].vr_target = 11.0f * (r / 2 + 1);
    }
  }
  return status;
}

std::vector<float> kdose_rates_of(const KDoseProductStatus& product, int count = 3) {
  std::vector<float> rates;
  for (int j = 0; j < count; ++j) rates.push_back(product.sections[static_cast<std::size_t>(j)].manual_rate);
  return rates;
}

// Marks this display as serving for its scope; the records queued for the
// peers meanwhile are taken with take_shared_records.
class KDoseSharing {
 public:
  KDoseSharing() {
    take_shared_records();
    remote_display_set_serving(true);
  }
  ~KDoseSharing() {
    remote_display_set_serving(false);
    take_shared_records();
  }
  KDoseSharing(const KDoseSharing&) = delete;
  KDoseSharing& operator=(const KDoseSharing&) = delete;
};

TEST(KDoseManualRatesTest, RatesOutsideZeroToFiveHundredAreRefusedWithAPopupAndChangeNothing) {
  struct Case {
    float rate;
    bool taken;
    bool saved;  // the saved rate's own limits are 0 to 100 gal/acre
  };
  const Case cases[] = {{500.0f, true, false},   {100.0f, true, true},   {0.0f, true, true},
                        {500.01f, false, false}, {-0.01f, false, false}, {__builtin_nanf(""), false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    MonitorPosts posts;
    ScopedConfigManager manager(kdose_rates_config());
    KDoseStatus status = kdose_rates_status();
    EXPECT_EQ(kdose_set_manual_rate(status, kdose_rates_config(), 0, 1, c.rate, kNow), c.taken);
    EXPECT_EQ(kdose_rates_of(status.products[0]), (std::vector<float>{10.0f, c.taken ? c.rate : 20.0f, 30.0f}));
    EXPECT_EQ(posts.planter_control<Packet5>(PLANTER_CONTROL_IN_KDOSE_VR_MODE).size(), c.taken ? 1u : 0u);
    EXPECT_EQ(manager->take_queued().size(), c.saved ? 1u : 0u);
    const std::vector<std::string> popups = posts.popups();
    EXPECT_EQ(popups, c.taken ? std::vector<std::string>{}
                              : std::vector<std::string>{"Manual rate is outside the allowable range."});
  }
}

// A change reaches the requested product (or, with -1, every enabled one)
// and section (or, with -1, all); each product that changed is sent with
// mode -1 and its rates saved; an unchanged rate sends and saves nothing.
TEST(KDoseManualRatesTest, AChangeIsSentAndSavedForEachProductItChanged) {
  struct Case {
    const char* what;
    int32_t product;
    int32_t section;
    float rate;
    std::vector<int32_t> sent;  // products
    std::vector<float> rates0;
    std::vector<float> rates1;
  };
  const Case cases[] = {
      {"one section", 1, 2, 7.5f, {1}, {10, 20, 30}, {10, 20, 7.5f}},
      {"all sections of all enabled products", -1, -1, 12.0f, {1}, {10, 20, 30}, {12, 12, 12}},
      {"the same rate", 0, 0, 10.0f, {}, {10, 20, 30}, {10, 20, 30}},
      {"a section past the count", 0, 3, 5.0f, {}, {10, 20, 30}, {10, 20, 30}},
      {"a product past the configured ones", 2, -1, 5.0f, {}, {10, 20, 30}, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonitorPosts posts;
    ScopedConfigManager manager(kdose_rates_config());
    KDoseStatus status = kdose_rates_status();
    status.products[0].enabled = 0;
    ASSERT_TRUE(kdose_set_manual_rate(status, kdose_rates_config(), c.product, c.section, c.rate, kNow));
    EXPECT_EQ(kdose_rates_of(status.products[0]), c.rates0);
    EXPECT_EQ(kdose_rates_of(status.products[1]), c.rates1);
    const std::vector<Packet5> sent = posts.planter_control<Packet5>(PLANTER_CONTROL_IN_KDOSE_VR_MODE);
    ASSERT_EQ(sent.size(), c.sent.size());
    const std::vector<PlanterConfig> saved = manager->take_queued();
    ASSERT_EQ(saved.size(), c.sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].product, c.sent[i]);
      EXPECT_EQ(sent[i].mode, -1);
      EXPECT_EQ(std::vector<float>(sent[i].rates, sent[i].rates + 3), c.rates1);
      const auto& product = saved[i].fertility().product(c.sent[i]);
      EXPECT_EQ(product.section_count(), 3u);
      EXPECT_EQ(std::vector<float>(product.section_manual_rate().begin(), product.section_manual_rate().end()),
                c.rates1);
    }
    EXPECT_EQ(status.kdose_dirty, !c.sent.empty());
  }
}

// The section count and the rates are saved in one change set: a rate the
// configuration refuses (above 100) leaves the stored count as well.
TEST(KDoseManualRatesTest, ARateTheConfigurationRefusesSavesNeitherTheCountNorTheRates) {
  PlanterConfig config = kdose_rates_config();
  config.mutable_fertility()->mutable_product(1)->set_section_count(2);
  for (const float rate : {100.0f, 150.0f}) {
    SCOPED_TRACE(rate);
    MonitorPosts posts;
    ScopedConfigManager manager(config);
    KDoseStatus status = kdose_rates_status();
    ASSERT_TRUE(kdose_set_manual_rate(status, config, 1, 0, rate, kNow));
    EXPECT_EQ(posts.planter_control<Packet5>(PLANTER_CONTROL_IN_KDOSE_VR_MODE).size(), 1u);
    const std::vector<PlanterConfig> saved = manager->take_queued();
    if (rate > 100.0f) {
      EXPECT_TRUE(saved.empty());
      continue;
    }
    ASSERT_EQ(saved.size(), 1u);
    const auto& product = saved[0].fertility().product(1);
    EXPECT_EQ(product.section_count(), 3u);
    EXPECT_EQ(std::vector<float>(product.section_manual_rate().begin(), product.section_manual_rate().end()),
              (std::vector<float>{rate, 20.0f, 30.0f}));
  }
}

TEST(KDoseManualRatesTest, AnAdjustmentStaysWithinZeroToFiveHundred) {
  struct Case {
    float delta;
    std::vector<float> rates;
  };
  const Case cases[] = {{-15.0f, {0, 5, 15}}, {480.0f, {490, 500, 500}}, {0.0f, {10, 20, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    MonitorPosts posts;
    ScopedConfigManager manager(kdose_rates_config());
    KDoseStatus status = kdose_rates_status();
    kdose_adjust_manual_rate(status, kdose_rates_config(), 0, -1, c.delta, kNow);
    EXPECT_EQ(kdose_rates_of(status.products[0]), c.rates);
    EXPECT_EQ(posts.planter_control<Packet5>(PLANTER_CONTROL_IN_KDOSE_VR_MODE).size(), c.delta == 0.0f ? 0u : 1u);
  }
}

// Entering manual mode from automatic seeds every section with its first
// row's target (the default rate, 6, without valid diagnostics or, as for
// section 2, without a mapped row);
// from master-plant-off only the sections at 0; single mode then copies
// section 0. The mode is sent whatever it is.
TEST(KDoseManualRatesTest, ManualModeSeedsTheSectionsFromTheirTargets) {
  struct Case {
    const char* what;
    uint8_t from;
    bool diagnostics_valid;
    int8_t manual_mode;
    int32_t mode;
    std::vector<float> rates;
  };
  const Case cases[] = {
      {"from automatic", VariableRate::VR_MODE_AUTOMATIC, true, VariableRate::VR_MANUAL_MODE_MULTIPLE, 3, {11, 22, 6}},
      {"from automatic hold, no diagnostics",
       VariableRate::VR_MODE_AUTOMATIC_HOLD,
       false,
       VariableRate::VR_MANUAL_MODE_MULTIPLE,
       3,
       {6, 6, 6}},
      {"from plant off: only the empty section",
       VariableRate::VR_MODE_MASTER_PLANT_OFF,
       true,
       VariableRate::VR_MANUAL_MODE_MULTIPLE,
       3,
       {10, 20, 6}},
      {"single mode", VariableRate::VR_MODE_AUTOMATIC, true, VariableRate::VR_MANUAL_MODE_SINGLE, 3, {11, 11, 11}},
      {"to automatic: no seeding",
       VariableRate::VR_MODE_MANUAL,
       true,
       VariableRate::VR_MANUAL_MODE_SINGLE,
       2,
       {10, 20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonitorPosts posts;
    KDoseStatus status = kdose_rates_status();
    KDoseProductStatus& product = status.products[0];
    product.vr_mode = c.from;
    product.diagnostics_valid = c.diagnostics_valid ? 1 : 0;
    product.vr_manual_mode = c.manual_mode;
    product.mapped_rows = 4;  // section 2 has no mapped row
    product.sections[2].manual_rate = 0.0f;
    kdose_set_vr_mode(status, kdose_rates_config(), 0, c.mode, kNow);
    EXPECT_EQ(kdose_rates_of(product), c.rates);
    const std::vector<Packet5> sent = posts.planter_control<Packet5>(PLANTER_CONTROL_IN_KDOSE_VR_MODE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mode, c.mode);
  }
}

// While this display serves, each send first mirrors the rates to the
// peers: type 116, the product at byte 16 and the 54 rates from byte 24.
TEST(KDoseManualRatesTest, SentRatesAreMirroredToSharingPeersAsTheRecordAPeerReads) {
  MonitorPosts posts;
  KDoseStatus status = kdose_rates_status();
  {
    KDoseSharing sharing;
    kdose_send_rates(status, 1, 3, kNow);
    const std::vector<std::vector<uint8_t>> sent = take_shared_records();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 240u);
    int32_t type = 0;
    int32_t product = 0;
    float rates[3] = {};
    std::memcpy(&type, sent[0].data(), sizeof type);
    std::memcpy(&product, sent[0].data() + 16, sizeof product);
    std::memcpy(rates, sent[0].data() + 24, sizeof rates);
    EXPECT_EQ(type, ThreadComm::DC_PACKET_TYPE_KDOSE_VARIABLE_RATE_MODE);
    EXPECT_EQ(product, 1);
    EXPECT_EQ(std::vector<float>(rates, rates + 3), (std::vector<float>{10, 20, 30}));

    // The peer applies it to its own record, which changes nothing else.
    KDoseStatus peer;
    ThreadComm::DcKDoseSectionRatesPacket record{};
    std::memcpy(&record, sent[0].data(), sizeof record);
    kdose_set_section_rates_from_peer(peer, record.header);
    EXPECT_EQ(kdose_rates_of(peer.products[1]), (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(kdose_rates_of(peer.products[0]), (std::vector<float>{0, 0, 0}));
    EXPECT_TRUE(peer.kdose_dirty);
  }
  EXPECT_EQ(posts.planter_control<Packet5>(PLANTER_CONTROL_IN_KDOSE_VR_MODE).size(), 1u);
}

TEST(KDoseManualRatesTest, APeerRecordWithABadProductOrRateChangesNothingOfIt) {
  struct Case {
    int32_t product;
    float rate;
    bool taken;
  };
  const Case cases[] = {{0, 40.0f, true},   {2, 40.0f, false}, {-1, 40.0f, false},
                        {0, 501.0f, false}, {0, -1.0f, false}, {0, __builtin_nanf(""), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.product) + " " + std::to_string(c.rate));
    KDoseStatus status = kdose_rates_status();
    ThreadComm::DcKDoseSectionRatesPacket record{};
    record.header.type = ThreadComm::DC_PACKET_TYPE_KDOSE_VARIABLE_RATE_MODE;
    record.product = c.product;
    record.unused = 3;  // the field an earlier reader took for a mode
    record.rates[0] = 10.0f;
    record.rates[1] = c.rate;
    record.rates[2] = 30.0f;
    kdose_set_section_rates_from_peer(status, record.header);
    EXPECT_EQ(kdose_rates_of(status.products[0]), (std::vector<float>{10, c.taken ? c.rate : 20.0f, 30}));
    EXPECT_EQ(status.products[0].vr_mode, VariableRate::VR_MODE_MANUAL);
    EXPECT_EQ(status.kdose_dirty, c.taken);
  }
}

}  // namespace
}  // namespace kdose_manual_rates_test
