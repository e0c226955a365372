// A level-two page test over a diagnostic model made up by the test: rows
// at their own locations with a state for the page's system type, posted
// with the configuration and the page's GUI data, then drawn into a
// 640 x 480 surface (and written to $ORV_TEST_PNG_DIR when set).
#pragma once

#include <cairo.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {

inline std::size_t page_ix(int i) { return static_cast<std::size_t>(i); }

template <typename Page>
class ExposedPage : public Page {
 public:
  using Page::Page;
  using Page::use_diagnostic_result;
};

template <typename Page>
class RowModulePageTest : public WindowTileTest {
 protected:
  RowModulePageTest(int window, int type) : type_(type), page_(window) {}

  void SetUp() override {
    WindowTileTest::SetUp();
    config.mutable_planter()->set_num_rows(16);
    for (int r = 0; r < 16; ++r) config.mutable_planter()->add_row_active(true);
    model.clear_model();
    for (auto& states : model.system_location_states) states.fill(DiagState::NONE);
    model.system_states.fill(DiagState::NONE);
  }
  void set_row(int row, DiagState state) {
    model.loc_fill = std::max(model.loc_fill, row + 1);
    model.location_rows[page_ix(row)] = row;
    model.row_locations[page_ix(row)] = row;
    model.location_labels[page_ix(row)] = std::to_string(row + 1);
    model.system_location_states[page_ix(type_)][page_ix(row)] = state;
    model.system_states[page_ix(type_)] = merge_diag_state(model.system_states[page_ix(type_)], state);
  }
  // The test's own blocks go to the GUI data first.
  virtual void post_page_data() {}
  ExposedPage<Page>& refreshed() {
    post_planter(config);
    post_page_data();
    apply_waiting();
    page_.update(gui_data(), 1);
    page_.use_diagnostic_result(&model);
    page_.update_states();
    return page_;
  }
  std::string header(int column) {
    std::string text;
    page_.get_column_header(column, text);
    return text;
  }
  std::string value(int displayable, int column) {
    std::string text;
    return page_.get_value_text(displayable, 0, column, &text, nullptr) ? text : "<none>";
  }
  void draw() {
    surface_.fill(kBlue);
    page_.draw(surface_.cr());
    if (const char* dir = std::getenv("ORV_TEST_PNG_DIR")) {
      const std::string name =
          std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
      cairo_surface_write_to_png(cairo_get_target(surface_.cr()), name.c_str());
    }
  }
  void tap(const Rect& r) {
    GdkEventButton event{};
    event.type = GDK_BUTTON_RELEASE;
    event.x = r.x + r.w / 2;
    event.y = r.y + r.h / 2;
    EditResult result;
    page_.apply_choice(&event, 0, -1, nullptr, -1, &result);
  }
  // The colour most pixels of a strip along the cell's top have (above
  // its text).
  Pixel fill_of(const Rect& r) const {
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = r.y + 2; y <= r.y + r.h / 4 + 1; ++y) {
      for (int x = r.x + r.w / 4; x < r.x + 3 * r.w / 4; ++x) {
        const Pixel p = surface_.at(x, y);
        ++counts[{p.red, p.green, p.blue}];
      }
    }
    const auto best = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (best == counts.end()) return Pixel{};
    const auto [red, green, blue] = best->first;
    return Pixel{red, green, blue};
  }
  const Rect& cell(int line, int column) const { return page_.layout().cell_rects[page_ix(line)][page_ix(column)]; }

  veltrin::config::PlanterConfig config;
  ConfigDiagnosticInfo model;
  int type_;
  ExposedPage<Page> page_;
};

}  // namespace Gui::test
