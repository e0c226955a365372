// The manual-rate detail panels of the Lintrel/kRotor control screen. The
// single panel applies one of eight population set points to the whole
// planter with one press; the multi panel shows the manual population per
// drive section or serial drive, opens their editor, and on hybrid
// switching planters swaps hybrids per drive or for all. 200 x 230, always
// placed 329 high. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/sections/core/kdose_section_support.h"
#include "gui/sections/core/section.h"

namespace Gui {

class RowControlManualSingleSection : public Section {
 public:
  static constexpr int kSetPointsButton = 0;
  static constexpr int kModeButton = 1;
  static constexpr int kFirstSetPoint = 2;
  static constexpr int kSetPoints = 8;

  RowControlManualSingleSection();

  void update(GuiData data);
  void set_position(GtkWidget* widget, const Rect& rect) override;
  void button_pressed(int32_t index) override;
};

class RowControlManualMultiSection : public Section {
 public:
  static constexpr int kSetPointsButton = 0;
  static constexpr int kModeButton = 1;
  static constexpr int kFirstLabel = 2;
  static constexpr int kFirstRate = 6;
  static constexpr int kFirstSpare = 10;
  static constexpr int kButtonCount = 14;
  static constexpr int kRows = 4;
  // row_drive entries from here name serial drives.
  static constexpr int32_t kFirstSerialDrive = 6;

  RowControlManualMultiSection();

  void update(GuiData data);
  void set_position(GtkWidget* widget, const Rect& rect) override;
  void button_pressed(int32_t index) override;

  int32_t row_drive(int32_t row) const { return row_drive_[static_cast<std::size_t>(row)]; }
  bool hybrid_control() const { return no_hybrid_control_ == 0; }
  int32_t hybrid_tank() const { return hybrid_tank_; }

 private:
  // What a row's label texts are made from: its first and last drive, its
  // rows kind, the heading family, the planter rows considered and the rows
  // it covers. The texts are rebuilt only when this changes.
  struct LabelSource {
    int32_t first = -1;
    int32_t last = -1;
    int32_t rows_kind = -1;
    bool electric = false;
    int64_t planter_rows = -1;
    std::array<bool, kDriveGroupPlanterRows> rows{};
    bool operator==(const LabelSource&) const = default;
  };

  // Shows a row's label for `source`, made by `texts` (heading, then row
  // text) only when the source differs from the row's last one; returns the
  // rows kind the texts left (none when a custom list lists no row).
  template <typename Texts>
  int32_t show_label(GtkWidget* widget, int32_t row, const LabelSource& source, Texts texts);
  // The row record of drive section d in the variable-rate status, or -1.
  int32_t record_of(GuiData data, int32_t drive) const;
  // The first tank of a record with a population above 0, else 0.
  int32_t current_tank(GuiData data, int32_t record) const;
  double tank_population(GuiData data, int32_t record) const;
  void show_serial_rows(GtkWidget* widget, GuiData data, int units, int32_t* row);
  void swap_hybrids(int32_t drive) const;

  std::array<int32_t, kRows> row_drive_{-1, -1, -1, -1};
  std::array<bool, kRows> rate_valid_{};
  std::array<LabelSource, kRows> label_source_{};
  std::array<int32_t, kRows> label_kind_{};
  int32_t electric_drives_ = 0;
  int32_t hybrid_drive_ = 0;
  int32_t no_hybrid_control_ = 1;
  int32_t hybrid_tank_ = 0;
};

}  // namespace Gui
