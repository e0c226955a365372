// The soil-type rates the Terravo Express screen edits: one rate per value
// of the chosen prescription attribute, in its order, always in imperial
// units (seeds or US gallons per acre), written into the attribute's value
// on every change; six rows a page with their selection, the fixed step,
// the percentage and the direct entry, each limited to the attribute's
// range. GTK thread only.
#pragma once

#include <array>
#include <vector>

#include "packets/vr_drive_state.h"

namespace terravo::model {
class RxAttribute;
}  // namespace terravo::model

namespace Gui {

inline constexpr int kExpressRateRows = 6;
inline constexpr double kExpressLiquidLimit = 100.0;       // US gallons per acre
inline constexpr double kExpressSeedingLimit = 1000000.0;  // seeds per acre

// The rate of a zone without one: the set point, or, while the seeding
// drives run through a Lintrel module, the mean of the active drives'
// positive manual rates (else of their positive drive rates) when any.
double express_default_rate(double set_point, bool lintrel_drives, const vr_drive_state_t& drives);

// Limits *value to 0..100 (liquid) or 0..1,000,000: true when it was within.
bool clamp_zone_rate(double* value, bool liquid);

class TerravoExpressRates {
 public:
  // The attribute's values become the rates (one of 0 or less becomes
  // default_rate and is written back); the first page, nothing selected.
  void fill(terravo::model::RxAttribute* attribute, double default_rate);
  void clear();

  int zone_count() const { return static_cast<int>(rates_.size()); }
  int top_row() const { return top_row_; }
  double rate(int zone) const { return rates_.at(static_cast<std::size_t>(zone)); }
  bool row_selected(int row) const { return selected_.at(static_cast<std::size_t>(row)); }
  bool select_all() const { return select_all_; }
  // Whether the zone shown on row exists.
  bool row_exists(int row) const { return top_row_ + row < zone_count(); }
  // Whether a step or a percentage would change a zone.
  bool any_chosen() const;

  // Selects only the row's zone (and ends select-all); false for no zone.
  bool select_row(int row);
  void toggle_select_all();
  // A page up or down; false when there is none. The row flags are cleared
  // unless all zones are selected.
  bool page_up();
  bool page_down();

  // Adds delta (a step) or multiplies by (percent + 100) / 100 the chosen
  // zones' rates, each limited; false when no attribute is loaded.
  bool step(double delta, bool liquid);
  bool change_by_percent(double percent, bool liquid);
  // Sets one zone's rate, limited; false for no such zone.
  bool set_rate(int zone, double rate, bool liquid);
  // The first zone whose rate lies outside the limits, or -1.
  int first_out_of_range(bool liquid) const;

 private:
  template <typename Change>
  bool change_chosen(Change change, bool liquid);
  void store(int zone, double rate);

  terravo::model::RxAttribute* attribute_ = nullptr;
  std::vector<double> rates_;
  std::array<bool, kExpressRateRows> selected_{};
  bool select_all_ = false;
  int top_row_ = 0;
};

}  // namespace Gui
