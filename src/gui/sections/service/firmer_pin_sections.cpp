/*
 * Builds one line of ten boxes for each of the 54 positions and decides which lines appear. On
 * update the producer takes three raw bytes per position from the live data and hands them, with
 * the configuration, to that position's section, which formats them into its boxes. The same pass
 * records in shown_ whether a position has a reading, and produce later lists just those sections.
 * The sections are made once and stay owned by the producer, so the listed pointers are valid only
 * while it lives.
 */
#include "gui/sections/service/firmer_pin_sections.h"

#include <cstdio>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/gui_row_sensor_blocks.h"

namespace Gui {

namespace {

using FirmerRow = veltrin::config::PlanterConfig_PlanterSensors_Firmer_Row;

constexpr int32_t kFirmerRowWidth = 528;
constexpr int32_t kFirmerRowHeight = 42;
constexpr int32_t kFirmerCellStyle = 12;
constexpr std::array<int32_t, kFirmerColumns> kFirmerColumnX{2, 56, 110, 164, 218, 272, 326, 380, 434, 488};
// The columns of the raw readings (Aux 1, 2, 3) and of the six cells.
constexpr std::array<int, 3> kFirmerRawColumns{1, 4, 7};
// Cell k lies in column kFirmerCellColumns[k], in the order gain then offset for each reading. The
// values in show() and the item numbers in button_pressed() count in this same order, so the three
// must change together.
constexpr std::array<int, kFirmerCalibrationCells> kFirmerCellColumns{2, 3, 5, 6, 8, 9};

const std::array<TextBoxDescriptor, kFirmerColumns>& firmer_boxes() {
  // Built on the first call and shared by all sections. Each box holds "--" until show() gives it
  // a text.
  static const std::array<TextBoxDescriptor, kFirmerColumns> rows = [] {
    std::array<TextBoxDescriptor, kFirmerColumns> table{};
    for (int i = 0; i < kFirmerColumns; ++i) {
      table[static_cast<std::size_t>(i)] = {
          i,  TextArg("--"), {kFirmerColumnX[static_cast<std::size_t>(i)], 7, 50, 25}, kAlignCentre, 16, 10, 0, 1,
          kBoxGrey, kBlack, {}};
    }
    return table;
  }();
  return rows;
}

const std::array<SettingButtonDescriptor, kFirmerCalibrationCells>& firmer_cells() {
  static const std::array<SettingButtonDescriptor, kFirmerCalibrationCells> rows = [] {
    std::array<SettingButtonDescriptor, kFirmerCalibrationCells> table{};
    for (int k = 0; k < kFirmerCalibrationCells; ++k) {
      // The cells carry no text of their own; the numbers are drawn by the text boxes of the same
      // columns. Cell 2, for example, takes column 5 and so x = 272, where show() writes the Aux 2
      // gain.
      const int column = kFirmerCellColumns[static_cast<std::size_t>(k)];
      table[static_cast<std::size_t>(k)] = {k,        kFirmerCellStyle,
                                            {kFirmerColumnX[static_cast<std::size_t>(column)], 0, 50, 42},
                                            TextArg(), TextArg(), 0, {}, -1, -1, -1, nullptr, 0};
    }
    return table;
  }();
  return rows;
}

// A position beyond the configured rows yields the default message, so its gains and offsets read
// as the field defaults. The reference may point into config and must not outlive it. A negative
// position is not caught here.
const FirmerRow& firmer_row(const veltrin::config::PlanterConfig& config, int position) {
  const auto& rows = config.sensors().firmer().row();
  return position < rows.size() ? rows.Get(position) : FirmerRow::default_instance();
}

}  // namespace

// Half a percent per step: 0 gives -25.0, 50 gives 0.0 and 255 gives 102.5.
double firmer_raw_percent(uint8_t raw) { return raw * 0.5 - 25.0; }

FirmerPinSection::FirmerPinSection(int position)
    : Section(kFirmerRowWidth, kFirmerRowHeight, firmer_boxes()), position_(position) {
  set_setting_buttons(firmer_cells());
}

void FirmerPinSection::button_pressed(int32_t index) {
  if (index < 0 || index >= kFirmerCalibrationCells) return;
  // Items count from 1 in the order of the cells: index 3 opens item 4, the Aux 2 offset.
  show_window(kFirmerCalWindow, position_, index + 1, 1, -1);
}

void FirmerPinSection::show(GtkWidget* widget, const std::array<uint8_t, 3>& raw,
                            const veltrin::config::PlanterConfig& config) {
  std::span<TextBox> boxes = text_boxes();
  char text[32];
  if (position_ == 0) {
    boxes[0].set_text(widget, TextArg("pdm"));
  } else {
    std::snprintf(text, sizeof text, "%d", position_);
    boxes[0].set_text(widget, TextArg(text));
  }
  for (std::size_t i = 0; i < kFirmerRawColumns.size(); ++i) {
    std::snprintf(text, sizeof text, "%0.1f%%", firmer_raw_percent(raw[i]));
    boxes[static_cast<std::size_t>(kFirmerRawColumns[i])].set_text(widget, TextArg(text));
  }
  const FirmerRow& row = firmer_row(config, position_);
  // Widened to long long so that one format prints all six, whatever their field types.
  const std::array<long long, kFirmerCalibrationCells> values{row.aux1_gain(), row.aux1_offset(), row.aux2_gain(),
                                                              row.aux2_offset(), row.aux3_gain(), row.aux3_offset()};
  for (int k = 0; k < kFirmerCalibrationCells; ++k) {
    std::snprintf(text, sizeof text, "%lld", values[static_cast<std::size_t>(k)]);
    boxes[static_cast<std::size_t>(kFirmerCellColumns[static_cast<std::size_t>(k)])].set_text(widget, TextArg(text));
  }
  // Column 0, the position's name, keeps the colours of its descriptor.
  for (int column = 1; column < kFirmerColumns; ++column) {
    boxes[static_cast<std::size_t>(column)].set_colors(kBoxGrey, kBlack);
  }
}

FirmerPinProducer::FirmerPinProducer() {
  for (int i = 0; i < kFirmerPositions; ++i) rows_[static_cast<std::size_t>(i)] = std::make_unique<FirmerPinSection>(i);
}

FirmerPinProducer::~FirmerPinProducer() = default;

void FirmerPinProducer::update(GuiData data) {
  // Without data the texts and shown_ stay as the last update left them.
  if (!data) return;
  const GuiAuxSensorBlock& block = data->live().aux_sensors;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  for (int i = 0; i < kFirmerPositions; ++i) {
    const uint8_t* bytes = block.readings[i];
    const std::array<uint8_t, 3> raw{bytes[kAux1RawByte], bytes[kAux2RawByte], bytes[kAux3RawByte]};
    // One reading is enough to show the line: raw bytes 0, 90, 0 appear as -25.0%, 20.0%, -25.0%.
    // Hidden sections are still filled below, so their texts are current when they appear.
    shown_[static_cast<std::size_t>(i)] = raw[0] != 0 || raw[1] != 0 || raw[2] != 0;
    FirmerPinSection& section = row(i);
    section.show(section.parent(), raw, config);
  }
}

void FirmerPinProducer::produce(std::vector<Section*>& sections) {
  // Follows the flags of the latest update; before the first one they are all false and nothing is
  // listed.
  for (int i = 0; i < kFirmerPositions; ++i) {
    if (shown_[static_cast<std::size_t>(i)]) sections.push_back(rows_[static_cast<std::size_t>(i)].get());
  }
}

}  // namespace Gui
