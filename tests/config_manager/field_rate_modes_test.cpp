// The variable-rate modes of the selected field: the commands data
// processing receives, the saved modes committed, the field's own seeding
// mode, and the whole way from a prescription setter to those commands.
#include "config_manager/field_rate_modes.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/store/cff_links.h"
#include "config/cff/field_setters/cff_prescription_setters.h"
#include "config/cff/prescriptions/cff_prescriptions.h"
#include "config/cff/field_setters/cff_product_prescription_setters.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/store/client_farm_field_store.h"
#include "fieldmap/field_map_events.h"
#include "packets/data_proc_packets.h"
#include "support/clean_bus.h"
#include "support/published_events.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::VariableRateCommand;

// A command as "type:mode" or "type:rate=R".
std::string rate_command_text(const VariableRateCommand& command) {
  std::string text = std::to_string(command.vr_type()) + ":";
  if (command.has_new_vr_mode()) text += std::to_string(command.new_vr_mode());
  for (const auto& section : command.section()) {
    EXPECT_FALSE(section.has_section_index());
    text += "rate=" + std::to_string(static_cast<int>(section.new_manual_rate() * 10)) + "/10";
  }
  return text;
}

// The variable-rate commands waiting in the data processing inbox; any
// other packet fails the test.
std::vector<std::string> take_rate_commands() {
  std::vector<std::string> commands;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    const int32_t type = *static_cast<const int32_t*>(packet);
    EXPECT_EQ(type, PROC_CMD_VARIABLE_RATE_COMMAND);
    if (type == PROC_CMD_VARIABLE_RATE_COMMAND) {
      commands.push_back(rate_command_text(static_cast<VariableRateCommandPacket*>(packet)->command));
    }
    release_data_proc_packet(packet);
  }
  return commands;
}

// Links that hand the prescription setters' modes to field_rate_modes, as
// the program's links do.
class RateModeLinks : public cff_test::RecordingLinks {
 public:
  bool lintrel_liquid_coverage() override { return lintrel_liquid; }
  void prescription_modes_changed(const FieldConfig::PrescriptionModeChange& change) override {
    apply_prescription_mode_change(change);
  }
  bool lintrel_liquid = false;
};

struct RateModeCompressorStarts {
  int operator()(veltrin::event::FieldMapCompressorInitEvent&) const { return 1; }
};

// A configuration with `products` fertility products and `sections`
// insecticide sections.
PlanterConfig rate_mode_config(int products, int sections) {
  PlanterConfig config;
  for (int p = 0; p < products; ++p) config.mutable_fertility()->add_product()->set_blend_name("P");
  for (int s = 0; s < sections; ++s) config.mutable_insecticide()->add_section();
  return config;
}

class FieldRateModesTest : public BusTest {
 protected:
  void SetUp() override {
    reset_store();
    take_rate_commands();
    cff_test::put(cff_store(), "A", "F", "North", "AAAA", "", 5);
    FieldConfig::initialize();
    set_cff_links(&links_);
  }
  void TearDown() override {
    set_cff_links(nullptr);
    take_rate_commands();
    reset_store();
  }

  static void reset_store() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }

  static const veltrin::protobuf::FieldConfig& north() { return cff_store().config.client(0).farm(0).field(0); }

  RateModeLinks links_;
};

TEST_F(FieldRateModesTest, ASelectedFieldsSeedingModeFollowsPrescriptionStoredModeAndCoverageMode) {
  const struct {
    bool lintrel_liquid;
    bool has_prescription;
    int32_t stored_mode;
    double population;
    int32_t mode;
    bool population_sent;
  } cases[] = {
      {false, true, 2, 32000, 2, true}, {false, true, 3, 32000, 3, true},     {false, false, 2, 0, 3, false},
      {false, true, -1, -1, 2, false},  {false, false, -1, 28500.5, 3, true}, {false, true, 4, 0, 2, false},
      {true, true, 3, 32000, 2, false}, {true, false, 2, 32000, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lintrel_liquid) + " " + std::to_string(c.has_prescription) + " " +
                 std::to_string(c.stored_mode));
    ScopedConfigManager manager;
    links_.lintrel_liquid = c.lintrel_liquid;
    cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->mutable_planter()->clear_seeding_vr_mode();
    FieldRateSettings settings;
    settings.uuid = "AAAA";
    settings.has_seeding_prescription = c.has_prescription;
    settings.seeding_mode = c.stored_mode;
    settings.manual_population = c.population;
    apply_field_rate_settings(settings);

    std::vector<std::string> expected = {"5:" + std::to_string(c.mode)};
    if (c.population_sent) {
      expected.push_back("0:rate=" + std::to_string(static_cast<int>(c.population * 10)) + "/10");
    }
    expected.insert(expected.end(), {"4:3", "6:3"});
    EXPECT_EQ(take_rate_commands(), expected);

    const std::vector<PlanterConfig> queued = manager->take_queued();
    ASSERT_EQ(queued.size(), 2u);  // no products, no insecticide sections
    EXPECT_EQ(queued[0].variable_rate().saved_seeding_mode(), c.mode);
    EXPECT_EQ(queued[1].variable_rate().saved_liquid_mode(), c.mode);
    EXPECT_EQ(north().planter().has_seeding_vr_mode(), !c.lintrel_liquid);
    if (!c.lintrel_liquid) {
      EXPECT_EQ(north().planter().seeding_vr_mode(), c.mode);
    }
  }
  EXPECT_TRUE(links_.calls.empty());  // never saves by itself
}

TEST_F(FieldRateModesTest, KdoseInsecticideRatesTheCompressorAndDownForceLogging) {
  PublishedEvents<veltrin::event::FieldMapCompressorInitEvent, RateModeCompressorStarts> starts("rate modes test");
  const struct {
    int products;
    int sections;
    bool kdose;
    double kdose_rate;
    bool insecticide;
    double insecticide_rate;
    bool clear_kv_only;
    std::vector<std::string> commands;
    std::vector<std::string> saved;  // after the two seeding ones
  } cases[] = {
      {2,
       1,
       true,
       12.5,
       true,
       3,
       true,
       {"5:3", "4:2", "4:rate=125/10", "6:2", "6:rate=30/10"},
       {"product 0: 2", "product 1: 2", "insecticide: 2", "log_kv_only off"}},
      {1, 0, false, 0, false, -1, false, {"5:3", "4:3", "6:3"}, {"product 0: 3"}},
      {0, 2, false, 7, true, 0, false, {"5:3", "4:3", "4:rate=70/10", "6:2"}, {"insecticide: 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.products) + " products " + std::to_string(c.sections) + " sections");
    ScopedConfigManager manager(rate_mode_config(c.products, c.sections));
    FieldRateSettings settings;
    settings.uuid = "AAAA";
    settings.has_kdose_prescription = c.kdose;
    settings.kdose_manual_rate = c.kdose_rate;
    settings.has_insecticide_prescription = c.insecticide;
    settings.insecticide_manual_rate = c.insecticide_rate;
    settings.clear_down_force_only_logging = c.clear_kv_only;
    apply_field_rate_settings(settings);
    EXPECT_EQ(take_rate_commands(), c.commands);
    EXPECT_EQ(starts.take().size(), 1u);

    const std::vector<PlanterConfig> queued = manager->take_queued();
    ASSERT_GE(queued.size(), 2u);
    std::vector<std::string> saved;
    for (std::size_t i = 2; i < queued.size(); ++i) {
      const PlanterConfig& change = queued[i];
      for (int p = 0; p < change.fertility().product_size(); ++p) {
        if (change.fertility().product(p).has_saved_vr_mode()) {
          saved.push_back("product " + std::to_string(p) + ": " +
                          std::to_string(change.fertility().product(p).saved_vr_mode()));
        }
      }
      if (change.insecticide().has_saved_vr_mode()) {
        saved.push_back("insecticide: " + std::to_string(change.insecticide().saved_vr_mode()));
      }
      if (change.down_force().has_log_kv_only()) {
        saved.push_back(change.down_force().log_kv_only() ? "log_kv_only on" : "log_kv_only off");
      }
    }
    EXPECT_EQ(saved, c.saved);
  }
}

TEST_F(FieldRateModesTest, OnlyAutomaticAndManualModesAreApplied) {
  ScopedConfigManager manager(rate_mode_config(2, 1));
  for (int32_t mode : {-1, 0, 1, 4}) {
    apply_kdose_vr_mode(mode);
    apply_insecticide_vr_mode(mode);
    apply_prescription_mode_change(FieldConfig::PrescriptionModeChange{mode, mode, mode, mode});
  }
  EXPECT_TRUE(take_rate_commands().empty());
  EXPECT_TRUE(manager->take_queued().empty());
}

TEST_F(FieldRateModesTest, PrescriptionSettersOfTheSelectedFieldSwitchItsRates) {
  ScopedConfigManager manager(rate_mode_config(1, 1));
  const struct {
    const char* what;
    std::function<int32_t()> set;
    std::vector<std::string> commands;
    int32_t saved_seeding_mode;  // -1: not committed
  } steps[] = {
      {"seeding assigned",
       [] { return FieldConfig::set_field_prescription("AAAA", "Rx1", "", {}, nullptr, nullptr, nullptr, nullptr); },
       {"5:2"},
       2},
      {"kDose assigned",
       [] { return FieldConfig::set_field_kdose_prescription("AAAA", "Rx1", {}, nullptr, nullptr); },
       {"4:2"},
       -1},
      {"insecticide assigned",
       [] { return FieldConfig::set_field_insecticide_prescription("AAAA", "Rx1", {}, nullptr); },
       {"6:2"},
       -1},
      {"seeding replaced",
       [] { return FieldConfig::set_field_prescription("AAAA", "Rx2", "", {}, nullptr, nullptr, nullptr, nullptr); },
       {"5:2", "4:3", "6:3"},
       2},
      {"seeding cleared", [] { return FieldConfig::clear_field_prescription("AAAA", nullptr); }, {"5:3"}, 3},
      {"sidedress assigned",
       [] { return FieldConfig::set_field_sidedress_prescription("AAAA", "SD", "", nullptr); },
       {},
       -1},
      {"sidedress cleared",
       [] { return FieldConfig::set_field_sidedress_prescription("AAAA", "", "", nullptr); },
       {"2:3"},
       3},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(step.set(), 1);
    EXPECT_EQ(take_rate_commands(), step.commands);
    std::vector<int32_t> seeding_modes;
    std::vector<int32_t> liquid_modes;
    for (const PlanterConfig& change : manager->take_queued()) {
      if (change.variable_rate().has_saved_seeding_mode()) {
        seeding_modes.push_back(change.variable_rate().saved_seeding_mode());
      }
      if (change.variable_rate().has_saved_liquid_mode()) {
        liquid_modes.push_back(change.variable_rate().saved_liquid_mode());
      }
    }
    const std::vector<int32_t> expected =
        step.saved_seeding_mode < 0 ? std::vector<int32_t>() : std::vector<int32_t>{step.saved_seeding_mode};
    EXPECT_EQ(seeding_modes, expected);
    EXPECT_EQ(liquid_modes, expected);
  }
  EXPECT_EQ(links_.calls_under_lock, 0);
}

}  // namespace
