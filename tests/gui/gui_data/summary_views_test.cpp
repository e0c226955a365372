// The summary views: the summary record filled from the field or last pass
// when the dashboard shows view 79 or 80, and the field store's record of
// a field's summary.
#include "gui/gui_data/summary_views.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "SummaryData.pb.h"
#include "gui_data_fixture.h"
#include "support/numbered.h"

namespace {

using veltrin::protobuf::SummaryData;
using Pass = veltrin::protobuf::SummaryData_PassData;
using RowData = veltrin::protobuf::SummaryData_PassData_RowData;
using Value = veltrin::protobuf::SummaryData_SummaryValue;

// value / distance = average over `distance`.
void set_average(Value* value, double average, double distance = 100.0) {
  // The record stores the weighted sum, not the average: 98 over a distance of 100 is stored as
  // 9,800. A distance of zero therefore leaves no average to compute.
  value->set_value(average * distance);
  value->set_distance(distance);
}

// Gives a row every figure, with only the singulation chosen by the caller so that passes can be
// told apart. The deviation agrees with the other two figures: 30,000 - 32,000 = -2,000. The tests
// compare against these numbers, so changing one here changes the expected states there.
void fill_row(RowData* row, double singulation) {
  set_average(row->mutable_singulation(), singulation);
  set_average(row->mutable_skips(), 1.5);
  set_average(row->mutable_doubles(), 2.5);
  set_average(row->mutable_ride_quality(), 90.0);
  set_average(row->mutable_good_spacing(), 80.0);
  set_average(row->mutable_vacuum(), 12.0);
  set_average(row->mutable_down_force(), 150.0);
  set_average(row->mutable_down_force_margin(), 160.0);
  set_average(row->mutable_ground_contact(), 99.0);
  set_average(row->mutable_loss_per_acre(), 5.0);
  set_average(row->mutable_population(), 30'000.0);
  set_average(row->mutable_population_set_point(), 32'000.0);
  set_average(row->mutable_population_deviation(), -2'000.0);
}

// Fills the rows and the pass average alike and leaves the last pass unset. The tests of view 80
// depend on that absence and add a last pass themselves when they need one.
std::unique_ptr<SummaryData> summary_with_rows(int rows, double singulation) {
  auto summary = std::make_unique<SummaryData>();
  Pass* field = summary->mutable_field();
  for (int i = 0; i < rows; ++i) fill_row(field->add_row(), singulation);
  fill_row(field->mutable_average(), singulation);
  field->set_acres(10.0);
  field->set_seeds(300'000.0);
  set_average(field->mutable_speed(), 5.5);
  return summary;
}

class SummaryViewTest : public GuiDataTest {
 protected:
  // The summary's ownership goes with the packet, and the tick makes the model take it. Tests
  // choose the view afterwards, since it is the switch to view 79 or 80 that fills the display
  // record.
  void give_summary(std::unique_ptr<SummaryData> summary) {
    post_struct<GuiSummaryDataPacket>(GUI_DATA_IN_SUMMARY_DATA, std::move(summary));
    model().tick();
  }
  const Gui::GuiDisplayData& shown() { return model().summary(); }
};

TEST_F(SummaryViewTest, TheFieldSummaryViewFillsTheRowsAndThePlanterFigures) {
  start_clock();
  give_summary(summary_with_rows(3, 98.0));
  model().set_window(0, 79);
  // Read straight after the switch, because the next notifying tick would clear the bit.
  EXPECT_NE(model().change_word(1) & 0x100, 0u);
  const auto& s = shown();
  EXPECT_EQ(s.singulation.rows[2].status, 1);
  EXPECT_FLOAT_EQ(s.singulation.rows[2].singulation, 98.0f);
  EXPECT_FLOAT_EQ(s.singulation.rows[2].doubles, 2.5f);
  EXPECT_EQ(s.singulation.rows[3].status, 0) << "beyond the pass's rows";
  EXPECT_EQ(s.singulation.status, 1);
  EXPECT_FLOAT_EQ(s.singulation.average_singulation, 98.0f);
  EXPECT_EQ(s.spacing.row_count, 3) << "rows up to the last usable one";
  // The limits come from a configuration the test never sets, so most of them are 0. A vacuum of
  // 12 or a loss of 5 is then already out of range, which explains the warning states below for
  // ordinary figures.
  EXPECT_EQ(s.vacuum.rows[0].status, 4) << "above the high limit of 0";
  EXPECT_EQ(s.vacuum.status, 4);
  EXPECT_EQ(s.economic_loss.rows[1].status, 4);
  EXPECT_EQ(s.economic_loss.status, 6) << "at or above the upper threshold of 0";
  // The margin of 160 is above 100, and the row takes over the state of its margin.
  EXPECT_EQ(s.down_force.rows[0].margin_status, 4) << "above the 100 lb high-margin limit";
  EXPECT_EQ(s.down_force.rows[0].row_status, 4);
  EXPECT_EQ(s.down_force.rows[0].sensor_flags, kLoadSensorPresent);
  EXPECT_EQ(s.down_force.rows[3].row_status, 0);
  EXPECT_EQ(s.down_force.row_count, 3) << "rows up to the last usable one";
  EXPECT_EQ(s.down_force.overall_status, 1) << "no row was light";
  EXPECT_EQ(s.population.row[1].state, 4) << "2,000 from the set point, beyond a limit of 0";
  EXPECT_DOUBLE_EQ(s.population.row[1].scaled_population, 30'000.0);
  EXPECT_EQ(s.population.state, 4) << "a row out of range";
  EXPECT_DOUBLE_EQ(s.population.average_scaled_population, 30'000.0);
  EXPECT_DOUBLE_EQ(s.population.average_scaled_deviation, -2'000.0);
  EXPECT_EQ(s.gps_state.indicator, kGpsIndicatorAcceptable);
  EXPECT_FLOAT_EQ(s.gps_state.current_speed, 5.5f);
  EXPECT_EQ(s.hex_shaft.state, 0);
  // A drive without a usable error holds 1000, which keeps it apart from a real error of zero.
  EXPECT_EQ(s.hex_shaft.error_pct[2], 1000.0f);
  EXPECT_EQ(model().live().singulation.rows[2].status, 0) << "the live record stays as it was";
}

TEST_F(SummaryViewTest, ASummaryWithoutALastPassFillsView80FromTheFieldPass) {
  give_summary(summary_with_rows(2, 97.0));
  // Without a last pass the model shows the field pass in view 80, so the figures are those of the
  // field.
  model().set_window(0, 80);
  EXPECT_FLOAT_EQ(shown().singulation.rows[1].singulation, 97.0f);
  auto summary = summary_with_rows(2, 97.0);
  fill_row(summary->mutable_last_pass()->add_row(), 91.0);
  give_summary(std::move(summary));
  // Setting the window and view already shown does nothing, so the test leaves view 80 and returns
  // to have the new summary filled in.
  model().set_window(0, 79);
  model().set_window(0, 80);
  EXPECT_FLOAT_EQ(shown().singulation.rows[0].singulation, 91.0f);
  // Row 1 was filled from the field pass before. Its zero shows that a new fill also clears the
  // rows the new pass does not have.
  EXPECT_EQ(shown().singulation.rows[1].status, 0) << "the last pass has one row";
}

TEST_F(SummaryViewTest, OtherViewsAndAMissingSummaryFillNothing) {
  model().set_window(0, 79);
  EXPECT_EQ(shown().singulation.rows[0].status, 0);
  // A missing summary returns 0 before the target is used, so a null target is acceptable here.
  EXPECT_EQ(Gui::fill_summary_display(nullptr, 0, 30.0, nullptr), 0);
  give_summary(summary_with_rows(1, 99.0));
  model().set_window(0, 12);
  EXPECT_EQ(shown().singulation.rows[0].status, 0);
  EXPECT_EQ(model().change_word(1) & 0x100, 0u);
  SummaryData without_last_pass;
  Gui::GuiDisplayData target;
  // The second argument picks the pass: 0 for the field, 1 for the last pass. At this level an
  // absent last pass is refused; the fall back to the field pass seen in view 80 is not made here.
  EXPECT_EQ(Gui::fill_summary_display(&without_last_pass, 1, 30.0, &target), 0);
  // The field pass is absent as well, yet it is accepted and filled from empty figures.
  EXPECT_EQ(Gui::fill_summary_display(&without_last_pass, 0, 30.0, &target), 1);
}

TEST_F(SummaryViewTest, ARowWithoutASkipsDistanceShowsNoSingulation) {
  auto summary = summary_with_rows(2, 98.0);
  // The row's singulation still has its own distance of 100. The missing distance of the skips
  // alone is enough to drop the row's singulation state.
  summary->mutable_field()->mutable_row(1)->mutable_skips()->set_distance(0.0);
  Gui::GuiDisplayData target;
  ASSERT_EQ(Gui::fill_summary_display(summary.get(), 0, 30.0, &target), 1);
  EXPECT_EQ(target.singulation.rows[0].status, 1);
  EXPECT_EQ(target.singulation.rows[1].status, 0);
  EXPECT_EQ(target.ride_quality.rows[1].status, 1) << "the row's other figures stay";
}

TEST_F(SummaryViewTest, ThePopulationGivesTheSeedSpacingOfTheRowSpacing) {
  auto summary = summary_with_rows(1, 98.0);
  set_average(summary->mutable_field()->mutable_average()->mutable_population(), 34'000.0);
  Gui::GuiDisplayData target;
  Gui::fill_summary_display(summary.get(), 0, 30.0, &target);
  // An acre has 43,560 square feet, so 34,000 seeds leave 1.281 square feet each. Divided by a row
  // width of 30 in, or 2.5 ft, that is 0.512 ft along the row, or 6.15 in.
  EXPECT_NEAR(target.population.average_spacing_in, 43'560.0 / 34'000.0 / 2.5 * 12.0, 1e-4);
  EXPECT_NEAR(target.population.average_spacing_in, 6.15, 0.005);
  // A row spacing of zero gives a spacing of zero and not the infinity a plain division would
  // produce.
  Gui::fill_summary_display(summary.get(), 0, 0.0, &target);
  EXPECT_EQ(target.population.average_spacing_in, 0.0f);
  // The target is reused from the fills above, so the zero state also shows that an older state is
  // overwritten.
  summary->mutable_field()->set_acres(0.0);
  Gui::fill_summary_display(summary.get(), 0, 30.0, &target);
  EXPECT_EQ(target.population.state, 0) << "no acres";
}

TEST_F(SummaryViewTest, TheRowSpacingOfTheConfigurationIsUsed) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_effective_row_spacing(15.0f);
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(std::make_shared<veltrin::config::PlanterConfig>(config),
                                           std::make_shared<veltrin::config::CTDependencyList>());
  // Posted before the summary, so the tick in give_summary applies the configuration first and the
  // later view switch already finds the 15 in spacing.
  post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
  auto summary = summary_with_rows(1, 98.0);
  set_average(summary->mutable_field()->mutable_average()->mutable_population(), 34'000.0);
  give_summary(std::move(summary));
  model().set_window(0, 79);
  // At 15 in, or 1.25 ft, the rows are half as wide as in the test above, so the seeds lie twice
  // as far apart: about 12.3 in.
  EXPECT_NEAR(shown().population.average_spacing_in, 43'560.0 / 34'000.0 / 1.25 * 12.0, 1e-4);
}

TEST_F(SummaryViewTest, HexShaftErrorsCountTheUsableOnes) {
  auto summary = summary_with_rows(1, 98.0);
  set_average(summary->mutable_field()->add_hex_shaft_error(), 0.5);
  summary->mutable_field()->add_hex_shaft_error();  // no distance
  set_average(summary->mutable_field()->add_hex_shaft_error(), -1.5);
  Gui::GuiDisplayData target;
  Gui::fill_summary_display(summary.get(), 0, 30.0, &target);
  EXPECT_EQ(target.hex_shaft.state, 1);
  // The count covers the usable errors only, while each error keeps its own position. Here the
  // count is 2, but the values sit at 0 and 2 with the marker 1000 between them, so the count is
  // not the end of the used range.
  EXPECT_EQ(target.hex_shaft.drive_count, 2);
  EXPECT_FLOAT_EQ(target.hex_shaft.error_pct[0], 0.5f);
  EXPECT_EQ(target.hex_shaft.error_pct[1], 1000.0f);
  EXPECT_FLOAT_EQ(target.hex_shaft.error_pct[2], -1.5f);
}

void add_hybrid(Pass* pass, const std::string& name, const std::string& lot, double acres) {
  auto* hybrid = pass->add_seed_hybrid();
  hybrid->set_seed_name(name);
  hybrid->set_lot_number(lot);
  hybrid->set_acres(acres);
}

TEST_F(SummaryViewTest, ACutNameEndsBeforeTheCharacterThatDoesNotFitWhole) {
  auto summary = summary_with_rows(1, 98.0);
  // 30 bytes, then "\xC3\xA9" (e acute) across the 31-byte limit; the lot's
  // 22 bytes, then a three-byte character across the 23-byte limit.
  add_hybrid(summary->mutable_field(), std::string(30, 'N') + "\xC3\xA9x", std::string(22, 'L') + "\xE2\x82\xAC", 1.0);
  summary->mutable_field()->set_distance_planted(5280.0);
  summary->mutable_field()->set_planting_time(3600);
  // The last pass must exist, or the fill for pass 1 would return 0 and leave the names empty.
  fill_row(summary->mutable_last_pass()->mutable_average(), 50.0);
  Gui::GuiDisplayData target;
  Gui::fill_summary_display(summary.get(), 1, 30.0, &target);
  // A plain cut at 31 bytes would keep the first half of the two-byte character and leave text
  // that is not valid UTF-8. The name therefore ends one byte earlier than its limit.
  EXPECT_EQ(std::string(target.summary_figures.seed_hybrids[0].seed_name.data()), std::string(30, 'N'));
  EXPECT_EQ(std::string(target.summary_figures.seed_hybrids[0].lot_number.data()), std::string(22, 'L'));
}

TEST_F(SummaryViewTest, TheFiguresTakeSixteenHybridsAndEightProductsWithBoundedTexts) {
  auto summary = summary_with_rows(1, 98.0);
  Pass* field = summary->mutable_field();
  add_hybrid(field, std::string(40, 'N'), std::string(30, 'L'), 1.0);
  // With the one above this makes 20 hybrids, four more than the record has room for. Entry 15 is
  // the last one kept, and its acres equal its index, so a shifted copy would show.
  for (int i = 1; i < 20; ++i) add_hybrid(field, numbered("H", i), "", i);
  field->add_liquid_product()->set_name(std::string(35, 'P'));
  field->mutable_liquid_product(0)->set_gallons(12.5);
  field->set_distance_planted(5280.0);
  field->set_planting_time(3600);
  fill_row(summary->mutable_last_pass()->mutable_average(), 50.0);
  Gui::GuiDisplayData target;
  // An old value in an entry the summary does not fill, to show that the fill zeroes it.
  target.summary_figures.liquid_products[5].gallons = 9.0;
  Gui::fill_summary_display(summary.get(), 1, 30.0, &target);
  const GuiSummaryFiguresRecord& f = target.summary_figures;
  // Names are cut to 31 bytes and lot numbers to 23, and both are read back here as
  // zero-terminated text.
  EXPECT_EQ(std::string(f.seed_hybrids[0].seed_name.data()), std::string(31, 'N'));
  EXPECT_EQ(std::string(f.seed_hybrids[0].lot_number.data()), std::string(23, 'L'));
  EXPECT_EQ(std::string(f.seed_hybrids[15].seed_name.data()), "H15");
  EXPECT_DOUBLE_EQ(f.seed_hybrids[15].acres, 15.0);
  EXPECT_EQ(std::string(f.liquid_products[0].name.data()), std::string(31, 'P'));
  EXPECT_DOUBLE_EQ(f.liquid_products[0].gallons, 12.5);
  EXPECT_EQ(f.liquid_products[5].gallons, 0.0) << "entries beyond the list are zeroed";
  // The call asks for the last pass, but distance, time, hybrids and products are still taken from
  // the field pass. Only the planter figures follow the chosen pass.
  EXPECT_DOUBLE_EQ(f.distance_planted, 5280.0) << "the totals come from the field pass";
  EXPECT_EQ(f.planting_time, 3600);
  EXPECT_FLOAT_EQ(target.singulation.average_singulation, 50.0f) << "the planter figures from the last pass";
}

TEST(FieldSummaryRecordTest, TheRecordTakesTheFieldPass) {
  auto summary = summary_with_rows(2, 98.0);
  Pass* field = summary->mutable_field();
  field->set_distance_planted(1000.0);
  field->set_units(4.0);
  field->set_lintrel_liquid_dispensed(2.5f);
  field->set_start_time(100);
  field->set_end_time(200);
  set_average(field->add_hex_shaft_error(), 0.25, 50.0);
  field->mutable_no_seed_hybrid()->set_seeds_per_unit(80'000);
  field->mutable_no_seed_hybrid()->set_pounds(7.0);
  add_hybrid(field, std::string(40, 'A'), std::string(30, 'B'), 3.0);
  add_hybrid(field, "Second", "L2", 4.0);
  // The empty name ends the list, so the named hybrid after it is left out too. The record holds
  // the entries before the gap instead of closing it.
  add_hybrid(field, "", "L3", 5.0);
  add_hybrid(field, "After the empty one", "", 6.0);
  const std::unique_ptr<FieldSummaryRecord> record = make_field_summary_record(*summary);
  EXPECT_DOUBLE_EQ(record->distance_planted, 1000.0);
  EXPECT_DOUBLE_EQ(record->acres, 10.0);
  EXPECT_DOUBLE_EQ(record->units, 4.0);
  EXPECT_FLOAT_EQ(record->lintrel_liquid_dispensed, 2.5f);
  EXPECT_EQ(record->start_time, 100);
  EXPECT_EQ(record->end_time, 200);
  ASSERT_NE(record->speed, nullptr);
  // The record keeps the sum and its distance, not the quotient: 5.5 * 100 = 550. Whoever reads it
  // has to divide.
  EXPECT_DOUBLE_EQ(record->speed->value, 550.0);
  EXPECT_DOUBLE_EQ(record->speed->distance, 100.0);
  ASSERT_NE(record->hex_shaft_errors[0], nullptr);
  // The error of 0.25 was given over a distance of 50, so the stored sum is 12.5.
  EXPECT_DOUBLE_EQ(record->hex_shaft_errors[0]->value, 12.5);
  // Drives without an entry in the summary stay null, so each pointer needs a check before use.
  EXPECT_EQ(record->hex_shaft_errors[1], nullptr);
  EXPECT_EQ(record->hex_shaft_errors[2], nullptr);
  ASSERT_EQ(record->seed_hybrids.size(), 2u) << "up to the first empty name";
  EXPECT_EQ(std::string(record->seed_hybrids[0].seed_name.data()), std::string(31, 'A'));
  EXPECT_EQ(std::string(record->seed_hybrids[0].lot_number.data()), std::string(23, 'B'));
  EXPECT_EQ(record->seed_hybrids[0].seed_name[31], '\0');
  EXPECT_DOUBLE_EQ(record->seed_hybrids[1].acres, 4.0);
  EXPECT_EQ(record->no_seed_hybrid.seeds_per_unit, 80'000);
  EXPECT_DOUBLE_EQ(record->no_seed_hybrid.pounds, 7.0);
  ASSERT_NE(record->row_average, nullptr);
  // The averages are found by fixed positions: 0 is the population, 3 the singulation and 12 the
  // loss per acre. The expected values are again sums over a distance of 100.
  EXPECT_DOUBLE_EQ(record->row_average->average[0].value, 30'000.0 * 100.0);  // population
  EXPECT_DOUBLE_EQ(record->row_average->average[12].value, 5.0 * 100.0);      // loss per acre
  EXPECT_DOUBLE_EQ(record->row_average->average[3].distance, 100.0);          // singulation
}

TEST(FieldSummaryRecordTest, AnEmptySummaryGivesZeroFigures) {
  const SummaryData empty;
  const std::unique_ptr<FieldSummaryRecord> record = make_field_summary_record(empty);
  EXPECT_EQ(record->acres, 0.0);
  EXPECT_TRUE(record->seed_hybrids.empty());
  // The speed entry exists even for an empty summary, with a distance of 0. A reader must test the
  // distance before dividing; the pointer alone does not tell that there is a speed.
  ASSERT_NE(record->speed, nullptr);
  EXPECT_EQ(record->speed->distance, 0.0);
  EXPECT_EQ(make_row_averages_record(empty)->average[7].value, 0.0);
}

}  // namespace
