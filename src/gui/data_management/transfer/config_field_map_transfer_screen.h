// The field-map transfer screen (window 14): the recorded field-map data
// the display holds, field by field (editors 1, 2 and 4) or crop year by
// crop year (editor 3), with planted area, size and transfer status, and
// the buttons that copy it to the USB drive or delete it, and export or
// delete the Ruzozed harvest data. The export screen opens it for the
// current season (param2 1) or the earlier ones (2), the delete screen for
// the seasons (3) or one season (4); param1, when at least 1, is the year
// shown. The jobs run in the field-map writer's transfer driver: the screen
// publishes its commands and follows the transfer state the GUI data
// receives, acknowledging a finished or failed job. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/data_management/transfer/field_folder_groups.h"
#include "packets/gui_result_packets.h"

namespace Gui {

// The status column's text of an item or year list status (9: the upload
// percentage).
std::string field_transfer_status_text(int32_t status, int32_t progress);

class ConfigFieldMapTransferScreen final : public ConfigScreen {
 public:
  static constexpr int kButtonCount = 6;
  static constexpr int kNoticeCount = 2;
  static constexpr int kCurrentSeason = 1;
  static constexpr int kOldSeasons = 2;
  static constexpr int kSeasons = 3;
  static constexpr int kSeasonFields = 4;
  // Popup kinds.
  static constexpr int kDeleteOneQuestion = 0;
  static constexpr int kDeleteAllQuestion = 1;
  static constexpr int kDeleteHarvestQuestion = 2;

  explicit ConfigFieldMapTransferScreen(int32_t window_id);
  ~ConfigFieldMapTransferScreen() override;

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
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& notice(int i) { return notices_[static_cast<std::size_t>(i)]; }
  int pending_job() const { return pending_job_; }
  int shown_year() const { return shown_year_; }
  bool initial_listing() const { return initial_listing_; }
  const FieldFolderGroups& rows() const { return rows_; }

 private:
  int editor() const;
  void show_buttons(int editor);
  // The rows from the transfer state: the year lists in editor 3, else the
  // shown items grouped by folder.
  void fill_rows(const FieldMapTransferState& state);
  void add_row(const std::string& name, float acres, int64_t total_bytes, int32_t status);
  void handle_state(bool forced);
  // The first list of the shown screen, asked for once the system
  // information (the season and the display's serial number) has come.
  void ask_for_list(const GuiData& data);
  void show_notices(int32_t state);
  // Publishes the job's command unless one of this screen's jobs is pending.
  void start_job(int32_t command, std::vector<FieldTransferItem> items);
  void acknowledge();
  void transfer_selected();
  void transfer_all();
  void ask(int kind);
  void delete_selected();
  void delete_all();
  std::vector<FieldTransferItem> shown_items() const;
  int selected_row();

  std::array<SettingButton, kButtonCount> buttons_;
  std::array<TextBox, kNoticeCount> notices_;
  bool initial_listing_ = true;
  bool select_current_ = true;
  uint32_t serial_number_ = 0;
  int32_t season_year_ = 2012;
  int32_t shown_year_ = -1;
  bool metric_ = false;
  FieldFolderGroups rows_;
  // Editor 3's rows.
  std::vector<FieldYearList> seasons_;
  int pending_job_ = 0;
  // The first list of a show: not yet wanted (the show is being built),
  // waiting for the system information, or asked for.
  enum class FirstList { kNotWanted, kWaiting, kAsked } first_list_ = FirstList::kNotWanted;
  int uploading_row_ = -1;
  int32_t last_state_ = 0;
  int64_t list_time_ = 0;
  // The editor param2 opened: editor 4 reached from editor 3 goes back to it.
  int opened_editor_ = kCurrentSeason;
};

}  // namespace Gui
