// The variable-rate command: which rate controls each vr_type reaches (an
// absent vr_type reaches all five), the seeding tank swap, the kDose and
// insecticide rates as floats, and the quick start packet by field presence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/commands/recording_command_services.h"
#include "options/options.h"
#include "support/debug_log_lines.h"

namespace {

using Calls = std::vector<std::string>;
using VR = veltrin::protobuf::VariableRateCommand;

// Sends variable-rate messages through the handler and compares the recorded calls, or the raw
// planter control packet for quick start. run() wraps a message in a packet, handles it and
// returns the calls it caused. Services and state belong to the fixture, so they last across
// several runs in one test; run() empties the call list, but packets that were kept remain until
// the test clears them.
class VariableRateCommandTest : public CommandHandlerTest {
 protected:
  Calls run(const VR& command) {
    auto* packet = new_command<VariableRateCommandPacket>(PROC_CMD_VARIABLE_RATE_COMMAND);
    // The message is copied, so the caller keeps its own after the handler has released the
    // packet.
    packet->command = command;
    DataProcCommands().handle(packet, state, services);
    return services.take_calls();
  }
};

TEST_F(VariableRateCommandTest, EachTypeReachesItsControls) {
  // The command names no tank, and the seeding call receives -1 in its place; 2 is the section
  // index and 3 the mode.
  const Calls seeding = {"manual_vr_set_vr_mode 3", "manual_vr_set 2 -1 12.5 gui"};
  // The liquid calls carry no section: the rate given for section 2 is set for the product as a
  // whole.
  const Calls lintrel = {"liquid_set_vr_mode Lintrel 3", "liquid_set_manual_rate Lintrel 12.5"};
  const Calls sidedress = {"liquid_set_vr_mode Sidedress 3", "liquid_set_manual_rate Sidedress 12.5"};
  // With no kDose product in the command, -1 is passed both with the mode and with the rate.
  const Calls kdose = {"kdose_flow_set_mode -1 3", "kdose_flow_set_rate 2 -1 12.5"};
  const Calls insecticide = {"insecticide_set_mode 3", "insecticide_set_rate 2 12.5"};
  // Strings the groups together in the order given, so the cases for several controls also fix the
  // order in which the controls are reached.
  const auto joined = [](std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct TypeCase {
    const char* name;
    bool has_type;
    VR::VRType type;
    Calls calls;
  };
  const TypeCase cases[] = {
      {"absent", false, VR::VR_TYPE_ALL, joined({seeding, lintrel, sidedress, kdose, insecticide})},
      {"all", true, VR::VR_TYPE_ALL, joined({seeding, lintrel, sidedress, kdose, insecticide})},
      {"seeding", true, VR::VR_TYPE_SEEDING, seeding},
      {"Lintrel liquid", true, VR::VR_TYPE_LINTREL_LIQUID, lintrel},
      {"sidedress", true, VR::VR_TYPE_SIDEDRESS, sidedress},
      {"seeding and liquids", true, VR::VR_TYPE_ALL_SEEDING_LNLIQUID_SIDEDRESS, joined({seeding, lintrel, sidedress})},
      {"kDose", true, VR::VR_TYPE_KDOSE, kdose},
      {"insecticide", true, VR::VR_TYPE_KROTOR_INSECTICIDE, insecticide},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    VR command;
    // Leaves the field unset in the "absent" case, which must behave like an explicit VR_TYPE_ALL.
    if (c.has_type) command.set_vr_type(c.type);
    command.set_new_vr_mode(3);
    auto* section = command.add_section();
    section->set_section_index(2);
    section->set_new_manual_rate(12.5);
    EXPECT_EQ(run(command), c.calls);
  }
}

TEST_F(VariableRateCommandTest, SwapExchangesTheTwoTanksOfTheSectionAndIgnoresItsRate) {
  // Two different rates make the exchange visible: tank 0 must end with 34000 and tank 1 with
  // 30000.
  services.manual_rates[{1, 0}] = 30000.0;
  services.manual_rates[{1, 1}] = 34000.0;
  VR command;
  command.set_vr_type(VR::VR_TYPE_SEEDING);
  auto* section = command.add_section();
  section->set_section_index(1);
  section->set_swap_manual_rates(true);
  section->set_new_manual_rate(5.0);
  // A swap flag that is present but false counts as no swap, so the adjustment of -500 is still
  // carried out.
  auto* not_swapped = command.add_section();
  not_swapped->set_section_index(3);
  not_swapped->set_tank_index(1);
  not_swapped->set_swap_manual_rates(false);
  not_swapped->set_manual_rate_adjustment(-500.0);
  // Both rates are read before either is written, otherwise the second write would copy the new
  // rate back. Only the second write carries the gui flag, when both tanks are already set.
  EXPECT_EQ(run(command), (Calls{"manual_vr_get 1 1", "manual_vr_get 1 0", "manual_vr_set 1 0 34000",
                                 "manual_vr_set 1 1 30000 gui", "manual_vr_adjust 3 1 -500"}));
}

TEST_F(VariableRateCommandTest, KDoseAndInsecticideTakeRatesAsFloatsAndTheSeedingHybridMode) {
  // No type is set, so the seeding and liquid controls are reached as well; that is why only the
  // first call and the last four are compared.
  VR command;
  command.set_kdose_product(1);
  command.set_new_hybrid_control_mode(2);
  auto* section = command.add_section();
  section->set_section_index(40);
  section->set_new_manual_rate(0.1);
  section->set_manual_rate_adjustment(0.3);
  const Calls calls = run(command);
  const Calls expected_tail = {"kdose_flow_set_rate 40 1 0.100000001", "kdose_flow_adjust_rate 40 1 0.300000012",
                               "insecticide_set_rate 40 0.100000001", "insecticide_adjust_rate 40 0.300000012"};
  // Stops the test if there are fewer than four calls, because calls.end() - 4 would then point
  // before the start of the list.
  ASSERT_GE(calls.size(), expected_tail.size());
  EXPECT_EQ(Calls(calls.end() - 4, calls.end()), expected_tail);
  EXPECT_EQ(calls.front(), "manual_vr_set_hybrid_mode 2");
}

TEST_F(VariableRateCommandTest, QuickStartPacketCountsPresenceNotValue) {
  struct QuickCase {
    bool begin_present;
    bool cancel_present;
    std::vector<uint8_t> packet;
  };
  // The twelve bytes are three 32-bit numbers, lowest byte first: type 47, then begin, then
  // cancel. A present field gives 1 although the command sets it to false.
  const QuickCase cases[] = {
      {true, false, {47, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {false, true, {47, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {true, true, {47, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
      {false, false, {}},
  };
  for (const QuickCase& c : cases) {
    VR command;
    command.set_vr_type(VR::VR_TYPE_SEEDING);
    if (c.begin_present) command.set_begin_quick_start(false);
    if (c.cancel_present) command.set_cancel_quick_start(false);
    run(command);
    // With neither field present no packet may be sent, not even one with both numbers at 0.
    if (c.packet.empty()) {
      EXPECT_TRUE(services.planter_control_packets.empty());
    } else {
      ASSERT_EQ(services.planter_control_packets.size(), 1u);
      EXPECT_EQ(services.planter_control_packets[0], c.packet);
    }
    // The services are shared by all the cases, so a packet left here would break the count in the
    // next one.
    services.planter_control_packets.clear();
  }
}

}  // namespace
