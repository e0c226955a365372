// The Terravo Express screen (window 83): the current field's outline or
// prescription drawn as a map, a county soil-survey data set chosen from
// the USB drive, unpacked and cut to the field on worker threads, the
// resulting soil types' rates edited (six rows a page) and saved as the
// field's own prescription file, which is then assigned to the field. The
// screen holds one count of the USB mount while a load needs the drive.
// GTK thread only: the slow work runs on threads of its own and comes back
// as GUI data results.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "gui/config_screen/config_screen.h"
#include "gui/terravo/screen_mode.h"
#include "gui/terravo/terravo_express_map.h"
#include "gui/terravo/terravo_express_rates.h"
#include "gui/terravo/terravo_express_tables.h"
#include "mapping/terravo/logging/default_logger.h"
#include "mapping/terravo/model/vtlml/vtlml_field.h"
#include "mapping/terravo/usda/soil_survey_data_set.h"

namespace terravo::model {
class RxAttribute;
}  // namespace terravo::model

namespace Gui {

class TerravoExpressScreen final : public ConfigScreen {
 public:
  enum State : int32_t {
    kIdle = 0,
    kLoadingField = 1,
    kReadingPrescription = 2,
    kUnassignThenEdit = 3,
    kUnassignThenDelete = 4,
    kCoverageReady = 5,
    kBoundaryReady = 6,
    kPrescriptionReady = 7,
    kUnpacking = 8,
    kLoadingSoilMap = 9,
    kEditing = 10,
    kUnavailable = 11,
  };
  enum MapSource : int32_t {
    kNoSource = 0,
    kPrescriptionFile = 1,
    kTerravoPrescription = 2,
    kBoundaryFile = 3,
    kCoverage = 4
  };
  static constexpr int kCountyItem = 1;
  static constexpr int kRateItem = 2;
  static constexpr int kPercentItem = 3;
  static constexpr int kEditDeleteQuestion = 0;
  static constexpr int kSaveQuestion = 2;

  explicit TerravoExpressScreen(int32_t window_id);
  ~TerravoExpressScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void home() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int32_t state() const { return state_; }
  int32_t map_source() const { return map_source_; }
  bool usb_held() const { return usb_mounted_; }
  bool saved() const { return saved_; }
  const std::string& output_path() const { return output_path_; }
  const std::string& output_ref() const { return output_ref_; }
  const TerravoExpressMap& map() const { return map_; }
  const TerravoExpressRates& rates() const { return rates_; }
  std::size_t county_count() const { return counties_.size(); }

 private:
  const veltrin::protobuf::FieldConfig& current_field() const;
  bool liquid() const;
  void enter_state(int32_t state);
  void release_usb();
  void release_maps();

  // Loading the field and drawing its map.
  void load_field(bool edit);
  void choose_output_names(bool edit, const std::string& folder);
  void finish_loading();
  // Reads the field's prescription on a worker thread; its end shows it.
  void start_prescription_read(int32_t source);
  void take_prescription(int32_t source, std::shared_ptr<ScreenMode> mode,
                         std::shared_ptr<terravo::model::TerravoField> read);
  bool show_prescription(std::shared_ptr<terravo::model::TerravoField> read);
  bool load_boundary();
  bool load_coverage();
  bool render_map();
  void unassign_prescription(int32_t next_state);
  void delete_prescription_files(const std::string& path);
  void answer_edit_or_delete(int button);

  // The soil map from the drive.
  int list_counties();
  void choose_county(int index);
  bool start_field_creation();
  void take_results(GuiData data);
  void take_unpacked(std::unique_ptr<GuiResult> result);
  void take_new_field(std::unique_ptr<GuiResult> result);
  bool select_rate_attribute();

  // Rates, saving and leaving.
  void rates_changed();
  bool save_prescription();
  void leave(int target);
  void leave_after_prompt(int target);

  void refresh();
  void refresh_header();
  void refresh_rows();
  void draw_rows(cairo_t* cr) const;

  std::array<SettingButtonDescriptor, kExpressButtonCount> button_rows_;
  std::array<SettingButton, kExpressButtonCount> buttons_;
  std::array<TextBoxDescriptor, kExpressBoxCount> text_box_rows_;
  std::array<TextBox, kExpressBoxCount> text_boxes_;

  int32_t state_ = kIdle;
  int32_t previous_state_ = kIdle;
  int32_t map_source_ = kNoSource;
  bool usb_mounted_ = false;
  bool saved_ = true;
  bool cpi_note_shown_ = false;
  bool metric_ = false;
  bool sidedress_ = false;
  double default_rate_ = 0.0;
  double rate_step_ = 500.0;
  double last_percent_ = 5.0;
  int edited_zone_ = -1;
  int leave_target_ = -1;
  veltrin::protobuf::FieldConfig field_;
  std::string current_rx_name_;
  std::string output_path_;
  std::string output_ref_;
  std::string field_folder_;
  int32_t output_exists_ = 0;
  terravo::model::vtlml::Client client_{0, ""};
  terravo::model::vtlml::Farm farm_{0, ""};
  std::vector<std::shared_ptr<terravo::usda::SoilSurveyDataSet>> counties_;
  int chosen_set_ = -1;
  terravo::logging::DefaultLogger logger_;
  TerravoExpressMap map_;
  ::MapColorTable colours_;
  TerravoExpressRates rates_;
  terravo::model::RxAttribute* express_attribute_ = nullptr;
  std::shared_ptr<ScreenMode> screen_mode_;
  uint64_t prescription_reads_ = 0;
};

}  // namespace Gui
