// The payload texts of the module packet log lines: one row per layout with
// a hand-made packet and its exact text, the direction and CAN-key rules,
// the name-list fall-backs and packets shorter than their layout.
#include "comm/framing/packet_dumps/packet_dump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "comm/framing/framing_bytes.h"
#include "comm/framing/packet_log.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace {

constexpr int kPacketDumpModule = 0x23;       // row module 3
constexpr int kPacketDumpDestination = 0x25;  // row module 5
constexpr int kPacketDumpDisplay = 0x28;

// The group-15 id of a CAN key from source to destination (PDU1 only).
uint32_t packet_dump_can_id(uint32_t key, int source, int destination) {
  const uint32_t page = key >= 0x10000 || (key >= 0x100 && key < 0x200) ? 1u : 0u;
  const uint32_t format = key < 0x200 ? (key & 0xFF) : ((key >> 8) & 0xFF);
  const uint32_t specific = key < 0x200 ? static_cast<uint32_t>(destination) : (key & 0xFF);
  return 0xF0000000u | page << 26 | static_cast<uint32_t>(source) << 16 | format << 8 | specific;
}

WireBytes packet_dump_packet(uint32_t key, const WireBytes& data, int source = kPacketDumpModule,
                             int destination = kPacketDumpDisplay) {
  return incab_packet(packet_dump_can_id(key, source, destination), data);
}

struct PacketDumpCase {
  const char* name;
  uint32_t key;
  WireBytes data;
  int direction;
  std::string expected;
  int source = kPacketDumpModule;
};

void expect_packet_dumps(const std::vector<PacketDumpCase>& cases) {
  for (const PacketDumpCase& c : cases) {
    const WireBytes packet = packet_dump_packet(c.key, c.data, c.source, kPacketDumpDestination);
    EXPECT_EQ(Comm::dump_packet_payload(packet, c.key, c.direction), c.expected) << c.name;
  }
}

constexpr int kPacketDumpIn = Comm::kPacketReceived;
constexpr int kPacketDumpOut = Comm::kPacketSent;

TEST(PacketDumpTest, SensorMessagesShowRawAndScaledValues) {
  expect_packet_dumps({
      {"wPrism",
       0x32,
       {0x45, 0x25, 125, 0xA5, 7, 9, 0, 0},
       kPacketDumpIn,
       " srm= 3 seq= 5 tank_active=1=Orange level_sensor=1=Full  control_state=2=Rundown    cmd_tank_now=2=Blue   "
       "supply=125=12.5V events=a5 orange_pool=7 blue_pool=9"},
      {"wPrism fall-backs",
       0x32,
       {0xC0, 0x3E, 0, 0, 0, 0, 0, 0},
       kPacketDumpIn,
       " srm= 3 seq= 0 tank_active=3=?      level_sensor=0=Empty control_state=7=?      cmd_tank_now=3=?      "
       "supply=0= 0.0V events=00 orange_pool=0 blue_pool=0"},
      {"normalized reflectance",
       0x41,
       {0x00, 0x05, 0xC0, 0xFF, 0x00, 0x00, 0x00, 0x19},
       kPacketDumpIn,
       " srm= 3 574nm=20=  0.000% 850nm=1023=100.300% 940nm=0= -2.000% 1450nm=100=  8.000%"},
      {"volts",
       0x43,
       {0x99, 255, 100, 0, 1, 2, 255, 10},
       kPacketDumpIn,
       " srm= 3 574=255=3.32V 850=100=1.30V 940=0=0.00V 940_z=1=0.01V 1450=2=0.03V supply=255=17.9v aux=10=0.13V"},
      {"raw reflectance",
       0x44,
       {0xC0, 0xFF, 0x14, 0x00, 0x00, 0xFC, 0x64, 0x28},
       kPacketDumpIn,
       " srm= 3 574nm=1023=100.3% 850nm=20= 0.0% 940nm=0=-2.0% 1450nm=100= 8.0% height=10=-0.00in"},
      {"soil data",
       0xD6,
       {0x40, 0x02, 200, 1, 0, 3, 255, 150},
       kPacketDumpIn,
       " srm= 3 om=9=0.900% moist=200=100.0% un_mst=1=  0.5% signal=0=  0.0% cln_fur=3=  1.5% cec=255=127.5% "
       "temp=150= 75.0F"},
      {"soil calibration",
       0xD7,
       {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0xFF, 0xFF},
       kPacketDumpOut,
       " srm= 3 aux1_gain=1 aux1_offset=2 aux2_gain=3 aux2_offset=4 aux3_gain=5 aux2_offset=65535"},
      {"strain status",
       0x45,
       {0x07, 0xE8, 0x03, 0x00, 0x00, 0xFF, 0xFF, 0xFF},
       kPacketDumpIn,
       " srm= 3 seq= 7 strain_top= 0.000lb strain_bottom=-1.000lb average_tension=64.535lb seed_contact=127.5%"},
      {"strain diagnostic", 0x46, {0x07, 0xB0, 0x04}, kPacketDumpIn, " srm= 3 seq= 7 supply_voltage=12.00V"},
      {"strain calibration",
       0x47,
       {0xFF, 0xFF, 0x88, 0x13, 0x18, 0xFC, 0xE8, 0x03},
       kPacketDumpOut,
       " srm= 3 strain_top_gain=13.107lb/V strain_bottom_gain= 1.000lb/V strain_top_offset= -1.000lb "
       "strain_bottom_offset=  1.000lb"},
      {"flow reducer",
       0xD8,
       {0x00, 0x3C, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF},
       kPacketDumpIn,
       " srm= 3 volt=240=12.00V pos=65535=360.00deg press_a=0=0.0inH2O press_b=65535=34.6inH2O"},
      {"blower",
       0xDB,
       {0x80, 0x3E, 0x00, 0x80, 0x05, 0, 0, 0},
       kPacketDumpIn,
       " srm= 3 volt=250=12.50V press=32768=17.3inH2O f_inh=1=inhibited f_fault=0=not-faulted f_open=1=open"},
      {"blower faulted",
       0xDB,
       {0, 0, 0, 0, 0x02, 0, 0, 0},
       kPacketDumpIn,
       " srm= 3 volt=0=0.00V press=0=0.0inH2O f_inh=0=not-inhibited f_fault=1=faulted f_open=0=not-open"},
  });
}

TEST(PacketDumpTest, LiquidMessagesShowTheirFieldsAndNames) {
  expect_packet_dumps({
      {"kDose HD diagnostics",
       0x76,
       {0x47, 123, 75, 0xD0, 0x63, 0x34, 0x12, 0xAB},
       kPacketDumpIn,
       " srm= 3 seq= 7 prod=1 volt=123=12.3V temp=75degF flow_stab=80% press_stab=99% low= 564 total=2737"},
      {"kDose diagnostics 2", 0x77, {0xC3, 0xFF}, kPacketDumpIn, " srm= 3 seq= 3 prod=3 pwm_dc=127%"},
      {"kDose status",
       0x98,
       {0x85, 40, 0xD2, 0x04, 0x39, 0x30, 0x08, 0x00},
       kPacketDumpIn,
       " srm= 3 mod= 2 seq= 5 pres= 40psi motor= 1234=12.34RPM flow= 12345=0.012345gal/ft stat=2=DISPENSING_STABLE  "},
      {"kDose status fall-back",
       0x98,
       {0, 0, 0, 0, 0, 0, 0x10, 0},
       kPacketDumpIn,
       " srm= 3 mod= 0 seq= 0 pres=  0psi motor=    0=0.00RPM flow=     0=0.000000gal/ft stat=4=?"},
      {"kDose diagnostics",
       0x9A,
       {0x47, 5, 0, 0x7F, 0x0A, 0x10, 0x20, 0x03},
       kPacketDumpIn,
       " srm= 3 seq= 7 prod=1 volt=  5= 0.5V flow_stab=127% pres_stab=10% flow=  16 motor=  50"},
      {"liquid detection complete",
       0x9B,
       {0x28},
       kPacketDumpIn,
       " srm= 3 state=0=COMPLETE   liq_1_pres=1=YES liq_2_pres=0=NO  liquid_pres=1=YES"},
      {"liquid detection incomplete",
       0x9B,
       {0x09},
       kPacketDumpIn,
       " srm= 3 state=1=INCOMPLETE liq_1_pres=1=--- liq_2_pres=0=--- liquid_pres=0=---"},
      {"liquid detection unknown state",
       0x9B,
       {0x07},
       kPacketDumpIn,
       " srm= 3 state=7=?          liq_1_pres=0=--- liq_2_pres=0=--- liquid_pres=0=---"},
      {"liquid detection sent", 0x9B, {0x28}, kPacketDumpOut, " srm= 5"},
      {"kDose events", 0x9C, {0x01, 0x05, 0x80}, kPacketDumpIn, " srm= 3 prod=1 1308 1310 1323"},
      {"insecticide status",
       0x9E,
       {0x85, 0x01, 0xFA, 0x00},
       kPacketDumpIn,
       " srm= 3 seq= 5 motor=2 status=1=NORMAL  act=250=2.50lb/ac"},
      {"insecticide status fall-back",
       0x9E,
       {0x00, 0x07, 0, 0},
       kPacketDumpIn,
       " srm= 3 seq= 0 motor=0 status=7=?       act=0=0.00lb/ac"},
      {"kDose HD status",
       0x9F,
       {0x45, 0x84, 0xE3, 0xFC, 0xD0, 0x07, 0x58, 0x37},
       kPacketDumpIn,
       " srm= 3 mod= 1 seq= 5 ball_cmd= 900=  90.0deg ball_act=4046=  -5.0deg flow=  2000=0.002000gal/ft "
       "stat=6=LOST          limit_low=1 row_fail=0 pres=55psi"},
      {"partial override",
       0x97,
       {1, 2, 0, 0, 0xC7, 0xCF, 0xFF, 0xFF},
       kPacketDumpOut,
       " srm= 5 cmd_type=1=FLOW mode=2 cmd=-12345=-1.2345gal/1mFT"},
      {"partial override unknown type",
       0x97,
       {9, 0, 0, 0, 1, 0, 0, 0},
       kPacketDumpOut,
       " srm= 5 cmd_type=9=? mode=0 cmd=1=0.0001?"},
      {"override", 0x1A9, {3, 0, 0xC6, 0x11}, kPacketDumpOut, " srm= 5 cmd_type=3=PRESSURE mode=0 cmd=4550=45.50psi"},
      {"override of no type", 0x1A9, {0, 1, 0, 0}, kPacketDumpOut, " srm= 5 cmd_type=0=NONE mode=1 cmd=0=0.00"},
  });
}

TEST(PacketDumpTest, DriveAndStatusMessagesShowTheirFieldsAndEvents) {
  expect_packet_dumps({
      {"kRotor detection",
       0xA0,
       {0x51, 0x02},
       kPacketDumpIn,
       " srm= 3 vdm1=1 vdm2=0 vdm3=0 lnm=1 wprism=0 tessikfirm=1 detection_state=1=INCOMPLETE"},
      {"kRotor detection unknown state",
       0xA0,
       {0xA5, 0x01},
       kPacketDumpIn,
       " srm= 3 vdm1=0 vdm2=1 vdm3=1 lnm=0 wprism=1 tessikfirm=0 detection_state=5=?"},
      {"kRotor status",
       0xA7,
       {0x4A, 0x06, 0x0E, 0x06, 0xDC, 0x05},
       kPacketDumpIn,
       " srm= 3 motor=1 seq=10 state=6=PLANTING_STABLE   cmd=1500=15.00RPS act=1550=15.50RPS"},
      {"kRotor status fall-back",
       0xA7,
       {0, 0x09, 0, 0, 0, 0},
       kPacketDumpIn,
       " srm= 3 motor=0 seq= 0 state=9=? cmd=   0= 0.00RPS act=   0= 0.00RPS"},
      {"kRotor diagnostics",
       0xAC,
       {0x83, 0xB0, 0xBB, 0x3E, 137, 101, 0x01, 0x80},
       kPacketDumpIn,
       " srm= 3 seq= 3 motor=2 stab=955=95.5% curr=250=2.50A volt=137=13.7V duty=101=50.5% 1032 1047"},
      {"event status", 0xC2, {0x01, 0x80}, kPacketDumpIn, " srm= 3 900 915"},
      {"kRotor events over four bytes", 0xC7, {0x02, 0, 0, 0x01, 0xFF, 0xFF}, kPacketDumpIn, " srm= 3 1001 1024"},
      {"Ravelt events", 0xC8, {0, 0, 0, 0, 0, 0, 0, 0x40}, kPacketDumpIn, " srm= 3 1262"},
      {"applied force response", 0xCB, {4, 1, 50}, kPacketDumpIn, " srm= 3 id=4 status=1=in progress complete=50%"},
      {"advanced applied force response",
       0xCC,
       {2, 10, 100},
       kPacketDumpIn,
       " srm= 3 id=2 status=10=failed complete=100%"},
      {"applied force response unknown status",
       0xCC,
       {2, 7, 0},
       kPacketDumpIn,
       " srm= 3 id=2 status=7=unknown complete=0%"},
      {"high speed data in feet",
       0xCD,
       {0x0C, 0x14, 0x32, 0x50, 0x01, 0x50, 0x80, 0x07},
       kPacketDumpIn,
       " srm= 3 dev=0ch f1t=4=speed min= 32h=10.0FPS max= 15h= 4.2FPS f2t=1=volt min= 50h= 2.00V max= 78h= 3.00V"},
      {"high speed data in revolutions",
       0xCD,
       {0x07, 0x14, 0x32, 0x50, 0x01, 0, 0, 0},
       kPacketDumpIn,
       " srm= 3 dev=07h f1t=4=speed min= 32h=10.0RPS max= 15h= 4.2RPS f2t=1=volt min=  0h= 0.00V max=  0h= 0.00V"},
      {"high speed none and duty",
       0xCD,
       {0x07, 0x30, 0, 0, 0, 0x00, 0xF2, 0x3F},
       kPacketDumpIn,
       " srm= 3 dev=07h f1t=0=none                                 f2t=3=duty min=200h=50.0%  max=3ffh=99.9% "},
      {"high speed current and unknown",
       0xCD,
       {0x07, 0x92, 0x64, 0xC0, 0x12, 0, 0, 0},
       kPacketDumpIn,
       " srm= 3 dev=07h f1t=2=curr avg= 64h= 1.00A max=12ch= 3.00A f2t=9=unknown=9                           "},
      {"high speed first volt field",
       0xCD,
       {0x07, 0x01, 0x50, 0x00, 0x00, 0, 0, 0},
       kPacketDumpIn,
       " srm= 3 dev=07h f1t=1=volt min= 50h= 2.00V avg=  0h= 0.00V f2t=0=none                                "},
      {"high speed request", 0xCD, {0, 0, 0, 0x05, 0, 0x0C}, kPacketDumpOut, " srm= 5 dev=0ch fields=05h= volt duty"},
      {"high speed request of all",
       0xCD,
       {0, 0, 0, 0x0F, 0x01, 0x02},
       kPacketDumpOut,
       " srm= 5 dev=02h fields=10fh= volt curr duty speed"},
      {"module status",
       0xF2A4,
       {0x0B, 138, 1, 0, 0xC8, 0x21, 3, 0},
       kPacketDumpIn,
       " srm= 3 seq=11 voltage=138=13.8V velocity_high=1 source=2=RADAR          speed=456=4.56FPS "
       "planter_can_error=3% row_can_error=0%"},
      {"module status unknown source",
       0xF2A4,
       {0, 0, 0, 0, 0, 0x90, 0, 0},
       kPacketDumpIn,
       " srm= 3 seq= 0 voltage=  0=0.0V velocity_high=0 source=9=? speed=  0=0.00FPS planter_can_error=0% "
       "row_can_error=0%"},
      {"auxiliary status",
       0xF2A6,
       {0x40, 0xFF, 0x0F, 0x80, 3, 20, 0x33, 0xF3},
       kPacketDumpIn,
       " srm= 3 valid=1 s1=4095=4.999V s2=2048=2.500V s3= 819=1.000V type1= 3=LIFT type2=20"},
      {"auxiliary status unknown type",
       0xF2A6,
       {0, 0, 0, 0, 16, 0, 0, 0},
       kPacketDumpIn,
       " srm= 3 valid=0 s1=   0=0.000V s2=   0=0.000V s3=   0=0.000V type1=16=? type2= 0"},
  });
}

TEST(PacketDumpTest, DisplayCommandsShowTheirDestinationAndValues) {
  WireBytes kdose_config = {0x16, 0x05, 30,   20,   10,   60,   15, 85,  0xE8, 0x03, 0x39, 0x30, 0x90, 0x01, 25, 10,
                            0xFB, 0x4F, 0x06, 0x96, 0xFF, 0x0F, 25, 200, 30,   70,   0x96, 0x00, 0xD2, 0x04, 10, 40};
  WireBytes krotor_config(37, 0);
  krotor_config[32] = 0x39;
  krotor_config[33] = 0x30;
  krotor_config[35] = 0xFE;
  krotor_config[36] = 0x01;
  krotor_config[20] = 0x00;
  krotor_config[21] = 0x60;
  krotor_config[22] = 0xF6;
  WireBytes krotor_config_none(37, 0);
  krotor_config_none[32] = 0x39;
  krotor_config_none[21] = 0x40;  // bit 14 without bit 13: no flow-mode text
  WireBytes krotor_config_unknown(37, 0);
  krotor_config_unknown[36] = 0x0F;
  expect_packet_dumps({
      {"seed motor",
       0x81,
       {0x10, 0x40, 0x0E, 0x0C, 0xE0, 0x2E, 0x48, 0x13},
       kPacketDumpOut,
       " srm= 5 motor=0=seed_A mode=2=auto   dist= 1234= 12.34ft curr=12345=1.2345 ft/rev   fut=12000=1.2000 "
       "ft/rev  "},
      {"insecticide motor manual",
       0x81,
       {0x3A, 0x80, 0x25, 0x00, 0x4B, 0, 0, 0},
       kPacketDumpOut,
       " srm= 5 motor=2=insect mode=7=manual dist=    0=  0.00ft curr= 150=1.50 rev/min    fut=  75=0.75 rev/min   "},
      {"insecticide motor automatic",
       0x81,
       {0x12, 0x80, 0x25, 0x00, 0x4B, 0, 0, 0},
       kPacketDumpOut,
       " srm= 5 motor=2=insect mode=2=auto   dist=    0=  0.00ft curr= 150=1.50 lbs/ac     fut=  75=0.75 lbs/ac    "},
      {"liquid motor",
       0x81,
       {0x0B, 0x00, 0x24, 0xF4, 1, 0, 0, 0},
       kPacketDumpOut,
       " srm= 5 motor=3=liqd_A mode=1=start  dist=    0=  0.00ft curr=250000=0.250000 gal/ft fut=   1=0.000001 "
       "gal/ft"},
      {"unknown motor",
       0x81,
       {0x2E, 0xC0, 0x01, 0x00, 9, 0, 0, 0},
       kPacketDumpOut,
       " srm= 5 motor=6=?      mode=5=?      dist=    0=  0.00ft curr=   7 fut=   9"},
      {"kDose config", 0x99, kdose_config, kPacketDumpOut,
       " srm= 5 mod=2 ctrlstyl=1=HD     pump=2=HYDR_PISTON  presvolt=1=0-5V      noseed=1 targpres=30psi "
       "holdpres=20psi minpres=10psi maxpres=60psi"
       " pwm=15-85% flow=1000pulse/gal motgpr=12345=1.2345gal/rev motppr=400puls/rev motmax=25=250RPM "
       "pwmfre=10=100hz"
       " start_off=-5 stop_off=100 sensmax=150psi pos=-1 min_rate=25=0.50gpm max_rate=200=4.00gpm"
       " pump_cal_dc=30%,70% pump_cal_flow=150,1234=1.50,12.34 overspray=10% manpwm=40%"},
      {"kDose config received", 0x99, kdose_config, kPacketDumpIn, " srm= 3"},
      {"kRotor config with insecticide", 0xA9, krotor_config, kPacketDumpOut,
       " mass=12345=1.2345 adjust=4294967294=-2% type=1=kRotor Insecticide flow mode=1 offset=-10"},
      {"kRotor config without insecticide", 0xA9, krotor_config_none, kPacketDumpOut, " type=0=NONE              "},
      {"kRotor config unknown type", 0xA9, krotor_config_unknown, kPacketDumpOut,
       " mass=0=0.0000 adjust=0=0% type=15=?                 "},
      {"load speed", 0xF2B1, {47}, kPacketDumpOut, " speed=47=4.7 ft/sec"},
      {"applied force test",
       0xF2B4,
       {3, 1, 0xF4, 0x01, 10, 7, 255},
       kPacketDumpOut,
       " id=3 enabled=1 hold=500psi lift_delay=10=2.0S ramp_time=7=1.4S row_delay=255=51.0S"},
      {"advanced applied force test",
       0xF2B5,
       {2, 0, 100, 0, 3},
       kPacketDumpOut,
       " id=2 enabled=0 hold=100psi ramp_time=3=0.6S"},
      {"gateway bus statistics",
       0x1C3,
       {255, 0, 51, 102, 1, 2, 200, 1},
       kPacketDumpIn,
       " tx=100.0 rx=0.0 util=100.0 tx=20.0 rx=40.0 util=0.5 tx=0.4 rx=0.8 util=0.0"},
  });
}

TEST(PacketDumpTest, UnstatedDirectionEmptiesTheDirectionalLayouts) {
  expect_packet_dumps({
      {"liquid detection", 0x9B, {0x28}, Comm::kPacketUnstated, ""},
      {"kDose config", 0x99, WireBytes(32, 1), Comm::kPacketUnstated, ""},
      {"high speed data", 0xCD, {0x0C, 0x14, 0x32, 0x50, 0x01, 0x50, 0x80, 0x07}, Comm::kPacketUnstated, ""},
      {"other layouts ignore it", 0xC2, {0x01}, Comm::kPacketUnstated, " srm= 3 900"},
  });
}

TEST(PacketDumpTest, OnlyCanKeysWithALayoutAreDumped) {
  const WireBytes status = {0x07, 0xB0, 0x04};
  // A Tessik Connector message with pgn 0x81 and an in-cab message.
  EXPECT_EQ(Comm::dump_packet_payload(incab_packet(0x10230081, status), 0x81, kPacketDumpOut), "");
  EXPECT_EQ(Comm::dump_packet_payload(incab_packet(0x02234628, status), 0x46, kPacketDumpIn), "");
  EXPECT_EQ(Comm::dump_packet_payload(packet_dump_packet(0xF2B9, status), 0xF2B9, kPacketDumpIn), "");
  EXPECT_EQ(Comm::dump_packet_payload({}, 0x46, kPacketDumpIn), "");
  {
    // Under omap every id has a CAN key.
    ScopedOption omap(opt::omap, 1);
    EXPECT_EQ(Comm::dump_packet_payload(incab_packet(0x02234628, status), 0x46, kPacketDumpIn),
              " srm= 3 seq= 7 supply_voltage=12.00V");
  }
}

TEST(PacketDumpTest, FieldsPastTheDataLengthReadAsZero) {
  // A kDose configuration of 4 data bytes: the span ends after its CRC, so
  // any read past the data would leave it.
  const WireBytes short_config = packet_dump_packet(0x99, {0x16, 0x05, 30, 20}, kPacketDumpDisplay);
  EXPECT_EQ(Comm::dump_packet_payload(short_config, 0x99, kPacketDumpOut),
            " srm= 8 mod=2 ctrlstyl=1=HD     pump=2=HYDR_PISTON  presvolt=1=0-5V      noseed=1 targpres=30psi "
            "holdpres=20psi minpres=0psi maxpres=0psi pwm=0-0% flow=0pulse/gal motgpr=0=0.0000gal/rev "
            "motppr=0puls/rev motmax=0=0RPM pwmfre=0=0hz start_off=0 stop_off=0 sensmax=0psi pos=0 "
            "min_rate=0=0.00gpm max_rate=0=0.00gpm pump_cal_dc=0%,0% pump_cal_flow=0,0=0.00,0.00 overspray=0% "
            "manpwm=0%");

  // Events stop at the data length even when bytes with set bits follow.
  WireBytes events = packet_dump_packet(0xC2, {0x01, 0x80});
  events.insert(events.end(), {0xFF, 0xFF, 0xFF});
  EXPECT_EQ(Comm::dump_packet_payload(events, 0xC2, kPacketDumpIn), " srm= 3 900 915");

  // A length byte beyond the bytes held reads only the bytes held.
  WireBytes cut = packet_dump_packet(0x45, {0x07, 0xE8, 0x03, 0x00, 0x00, 0xFF, 0xFF, 0xFF});
  cut.resize(Comm::kIncabHeaderLength + 3);
  EXPECT_EQ(Comm::dump_packet_payload(cut, 0x45, kPacketDumpIn),
            " srm= 3 seq= 7 strain_top= 0.000lb strain_bottom=-1.000lb average_tension=-1.000lb seed_contact=  0.0%");
}

}  // namespace
