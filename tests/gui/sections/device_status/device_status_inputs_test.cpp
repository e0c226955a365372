// The device status page's readings taken from posted GUI data: the Lintrel
// modules' controller voltage, the row-unit modules the row bus reports and
// their own supply voltage and deviation, and the RUM sections they give.
#include "gui/sections/device_status/device_status_inputs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dataproc/system_info/system_info_data.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/sections/device_status/connector_status.h"
#include "gui/sections/device_status/row_module_status.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_lintrel_block.h"

namespace Gui::test {
namespace {

// Posts system info, diagnostics and Lintrel blocks as GUI data, then reads them back from the
// model as DeviceStatusInputs. A test edits the blocks first, calls read() once, and passes the
// result to a status producer. Checks on both the inputs and the section texts tell a wrong
// reading from a wrong display.
class DeviceStatusInputsTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    post_hybrids({});
    info_->incab.entry.periph_state = PERIPH_ACTIVE;
  }
  // Edits to the blocks count only if made before this call. The posted data has to be applied
  // before the model is read, or the inputs would miss it.
  DeviceStatusInputs read() {
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, *info_);
    post_block(GUI_DATA_IN_DIAGNOSTIC_DATA, *readings_);
    post_block(GUI_DATA_IN_MOTION_DATA, *lintrel_);
    apply_waiting();
    DeviceStatusInputs in;
    read_device_status_inputs(&model(), in);
    return in;
  }

  std::unique_ptr<system_info_data> info_ = std::make_unique<system_info_data>();
  std::unique_ptr<GuiDiagnosticsBlock> readings_ = std::make_unique<GuiDiagnosticsBlock>();
  std::unique_ptr<GuiLintrelBlock> lintrel_ = std::make_unique<GuiLintrelBlock>();
};

TEST_F(DeviceStatusInputsTest, TheLintrelModulesShowTheirControllerVoltage) {
  info_->lnm[0].periph_state = 1;
  set_lintrel_float(lintrel_->modules[0], kLnmController12v, 13.6f);
  // Differs from 13.6 so that reading the wrong supply fails the test.
  set_lintrel_float(lintrel_->modules[0], kLnmBatteryAVolts, 11.0f);  // another supply
  const DeviceStatusInputs in = read();
  EXPECT_FLOAT_EQ(in.lnm[0].voltage, 13.6f);
  EXPECT_FLOAT_EQ(in.lnm[1].voltage, 0.0f);
  LNMStatus lnm;
  lnm.update_from(in);
  std::vector<Section*> sections;
  lnm.produce(sections);
  ASSERT_FALSE(sections.empty());
  EXPECT_STREQ(sections[0]->text_boxes()[5].text(), "13.6");
}

// The three rows separate the row bus state from the other signs of a row: row 1 has state 3 and
// is listed without a supply reading, while row 2 has a seed sensor and diagnostics but state 0,
// so it is not listed.
TEST_F(DeviceStatusInputsTest, RowUnitModulesAreTheRowsTheRowBusReportsWithTheirOwnSupplyFigures) {
  struct Row {
    int row;
    uint8_t rum_state;
    uint8_t seed_sensor;
    int32_t present;
    float ride, aux, voltage, deviation;
    bool listed;
    int32_t power_status;
  };
  const Row rows[] = {
      {0, 1, 1, 1, 8.7f, 4.0f, 12.3f, 0.4f, true, 1},  // reports its supply
      {1, 3, 1, 1, 8.7f, 4.0f, 0.0f, 0.0f, true, 0},   // lost: listed, no supply yet
      {2, 0, 1, 1, 8.7f, 4.0f, 0.0f, 0.0f, false, 0},  // a seed sensor only
  };
  for (const Row& r : rows) {
    info_->rows[static_cast<std::size_t>(r.row)].rum_state = r.rum_state;
    info_->rows[static_cast<std::size_t>(r.row)].row_presence = r.seed_sensor;
    // Ride and aux get values unlike the voltage and deviation, so a mix-up of the fields shows in
    // the texts.
    readings_->row_unit[r.row] = {r.present, r.ride, r.aux, r.voltage, r.deviation, 0};
  }
  const DeviceStatusInputs in = read();
  RUMStatus rum;
  rum.update_from(in);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    const auto i = static_cast<std::size_t>(r.row);
    EXPECT_EQ(in.rum[i].present, r.listed ? 1 : 0);
    // Row-unit supplies start at entry 4 of module_power, after those of the four connectors, so
    // row 2 uses entry 6.
    EXPECT_EQ(in.module_power[4 + i].status, r.power_status);
    // Has to be fatal, since the lines below dereference the modules of rows 0 and 1.
    ASSERT_EQ(rum.module(r.row) != nullptr, r.listed);
  }
  Section& first = *rum.module(0);
  EXPECT_STREQ(first.text_boxes()[5].text(), "12.3") << "the supply voltage, not the ride quality";
  EXPECT_STREQ(first.text_boxes()[6].text(), "0.4") << "its deviation, not the aux value";
  const char* lost_voltage = rum.module(1)->text_boxes()[5].text();
  // Either no text or some placeholder will do, as long as the ride value 8.7 is not shown as a
  // voltage.
  EXPECT_TRUE(lost_voltage == nullptr || std::string(lost_voltage).find("8.7") == std::string::npos);
}

TEST_F(DeviceStatusInputsTest, APlanterWithoutRowUnitModulesListsNone) {
  // Row presence is set on all 16 rows while rum_state keeps its initial value, so presence alone
  // must not list a module.
  for (std::size_t r = 0; r < 16; ++r) info_->rows[r].row_presence = 1;
  RUMStatus rum;
  rum.update_from(read());
  std::vector<Section*> sections;
  rum.produce(sections);
  EXPECT_TRUE(sections.empty());
}

}  // namespace
}  // namespace Gui::test
