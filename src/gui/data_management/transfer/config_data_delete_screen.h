// The data delete screen (window 67): two pages of tiles that lead to the
// field-map transfer screen for field-map data and open the lists of
// recorded boundaries, imported prescription and boundary files and old
// coverage maps, each with "Delete" and "Delete All". Every deletion is
// asked first and deletes only the rows the question named. The lists are
// gathered as data jobs; the files are deleted by the field-map writer,
// whose answers come back to the GTK thread, so the screen never waits.
// GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/data_management/transfer/data_delete_rows.h"
#include "packets/gui_popup.h"

namespace Gui {

class ConfigDataDeleteScreen final : public ConfigScreen {
 public:
  static constexpr int kBoundaryList = 1;
  static constexpr int kImportedList = 2;
  static constexpr int kOldCoverageList = 3;
  static constexpr int kAllDataItem = 4;
  // The popup tags: the selected row, every row.
  static constexpr int kDeleteRowQuestion = 0;
  static constexpr int kDeleteAllQuestion = 1;
  static constexpr int kDeleteButton = 6;
  static constexpr int kDeleteAllButton = 7;

  explicit ConfigDataDeleteScreen(int32_t window_id);
  ~ConfigDataDeleteScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void on_popup_answer(int tag, int button) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int page() const { return page_; }
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  TextBox& empty_notice() { return boxes_[static_cast<std::size_t>(notice_box_)]; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  const std::vector<DataDeleteRow>& listed_rows() const { return rows_; }
  // Rows sent to the field-map writer and not yet answered.
  int deletions_pending() const { return deletions_pending_; }

 private:
  void show_page(int page);
  void show_list_controls(bool list);
  // Gathers the open list's rows as a data job, keeping the selection.
  void fill_list();
  void show_rows(const std::vector<DataDeleteRow>& rows, int selected);
  void ask(int question);
  void delete_rows(const std::vector<DataDeleteRow>& rows);
  void on_row_deleted(bool removed);

  int page_ = 1;
  std::array<SettingButton, 8> buttons_;
  std::array<TextBox, 2 * 6 + 1> boxes_;
  int tile_boxes_ = 0;
  int notice_box_ = 0;
  int32_t season_year_ = 2012;
  std::vector<DataDeleteRow> rows_;
  // The rows the open question names.
  std::vector<DataDeleteRow> asked_;
  int deletions_pending_ = 0;
  int fill_round_ = 0;
  Popup waiting_popup_;
};

}  // namespace Gui
