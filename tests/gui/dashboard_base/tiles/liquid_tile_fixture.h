// What the liquid tile tests share: the packets that set a planter
// configuration with fertility products and liquid drives, the field with
// its products and prescription, the kDose and Lintrel liquid blocks, the
// planting-data state and the rows' sections, and a tile placed through the
// cell of a size class and painted as the dashboard paints it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/prescriptions/cff_attributes.h"
#include "dataproc/replay/replay_state.h"
#include "gui/dashboard_base/tiles/dashboard_cells.h"
#include "gui/dashboard_base/tiles/kdose_status_rows.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "packets/gui_live_records.h"
#include "packets/kdose_status_record.h"

namespace Gui::test {

using PlanterConfig = veltrin::config::PlanterConfig;
using FertilityProduct = veltrin::config::PlanterConfig_Fertility_Product;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

inline constexpr auto kHd = FertilityProduct::CONTROL_STYLE_KDOSE_HD;
inline constexpr auto kPlain = FertilityProduct::CONTROL_STYLE_KDOSE;
inline constexpr auto kMeridox = FertilityProduct::CONTROL_STYLE_MERIDOX;
inline constexpr auto kDisabled = FertilityProduct::CONTROL_STYLE_DISABLED;

inline constexpr Pixel kMagentaPixel{255, 0, 255};
inline constexpr Pixel kDarkRedPixel{102, 27, 24};

// A cell of each size class: layout and slot.
struct ClassCell {
  int layout;
  int slot;
};
inline ClassCell cell_of_class(int size_class) {
  switch (size_class) {
    case kLargeTileClass:
      return {0, 0};  // tile 5, 5, 184 x 180
    case kWideTileClass:
      return {0, 6};  // tile 397, 5, 154 x 84
    case kSmallTileClass:
      return {2, 6};  // tile 397, 5, 71 x 84
    case kSixTileClass:
      return {4, 0};  // tile 5, 5, 184 x 116
    case kTallTileClass:
      return {8, 6};  // tile 397, 5, 154 x 116
    default:
      return {4, kBottomStripSlot};  // tile 5, 389, 546 x 84
  }
}

inline std::string box_text(TextBox& box) { return box.text() != nullptr ? box.text() : ""; }

// One fertility product per style, every row enabled, the crop's flow alert
// of each product (none: the crop has no entry).
inline PlanterConfig fertility_config(std::initializer_list<FertilityProduct::ControlStyle> styles,
                                      std::initializer_list<int> flow_alerts = {}) {
  PlanterConfig config;
  for (const auto style : styles) {
    FertilityProduct* product = config.mutable_fertility()->add_product();
    product->set_control_style(style);
    for (int row = 0; row < 54; ++row) product->add_row_enabled(true);
  }
  auto* crop = config.add_crop();
  for (const int alert : flow_alerts) crop->add_product()->set_flow_alert(static_cast<uint32_t>(alert));
  return config;
}

class LiquidTileTest : public TileTest {
 protected:
  void post_config(const PlanterConfig& config) {
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    apply_waiting();
  }

  void post_field_config(const veltrin::protobuf::FieldConfig& field) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    *selection.mutable_field() = field;
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    apply_waiting();
  }

  void post_units(int display_units, int zoom = 1) {
    DisplayConfig display;
    display.display_units = static_cast<int8_t>(display_units);
    display.kdose_meridox_chart_zoom_level = static_cast<int8_t>(zoom);
    post_display(display);
  }

  void post_kdose(const KDoseStatusRecord& record) {
    post_block(GUI_DATA_IN_KDOSE_FLOW_DATA, record);
    apply_waiting();
  }

  void post_liquid(const GuiLiquidStatusRecord& record) {
    post_block(GUI_DATA_IN_LIQUID_STATUS, record);
    apply_waiting();
  }

  void post_planting_data(ReplayKind kind) {
    ReplayState state;
    state.kind = kind;
    post_block(GUI_DATA_IN_PLANTING_DATA_STATE, state);
    apply_waiting();
  }

  // The system mode and the section of each row (-1 for none).
  void post_system_info(int mode, std::initializer_list<int> row_sections = {}) {
    system_info_data record{};
    record.system_mode = static_cast<uint8_t>(mode);
    record.row_srm.fill(0xFF);
    int row = 0;
    for (const int section : row_sections)
      record.row_srm[static_cast<std::size_t>(row++)] = static_cast<uint8_t>(section);
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, record);
    apply_waiting();
  }

  // Places the tile in the cell of the class and paints it with its frame
  // on blue; returns what draw_framed returned.
  int paint(DashboardButton& tile, int size_class, GtkWidget* widget = nullptr) {
    const ClassCell where = cell_of_class(size_class);
    return paint_in(tile, where.layout, where.slot, widget);
  }
  int paint_in(DashboardButton& tile, int layout, int slot, GtkWidget* widget = nullptr) {
    const DashboardCell cell = dashboard_cell(layout, slot);
    const Rect inner = tile_rect_of_cell(cell.rect);
    tile.place(0, widget, gui_data(), cell.size_class, inner);
    tile.update(gui_data(), true);
    surface_.fill(kBlue);
    const int status = tile.draw_framed(0, cell.size_class, inner, surface_.cr());
    draw_tile_frame(surface_.cr(), frame_rect_of_cell(cell.rect), inner, status, tile.enabled(), -1);
    return status;
  }
  Pixel at(int x, int y) const { return surface_.at(x, y); }

  ImageSurface surface_;
};

}  // namespace Gui::test
