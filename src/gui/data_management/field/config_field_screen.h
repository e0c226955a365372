// The field setup screen (window 49): the client, farm and values of the
// field being browsed, the list that picks another field of the farm, the
// entries that create, rename and edit it, and the actions that make it
// the active field, delete it or its coverage and move it to another
// client or farm. Every change is a client/farm/field store operation run
// on the configuration manager's thread; the screen redraws when the
// changed selection comes back through the GUI data. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "gui/config_screen/config_screen.h"
#include "gui/data_management/client_farm/client_farm_field_picture.h"

namespace Gui {

class ConfigFieldScreen final : public ConfigScreen {
 public:
  // Editor items.
  static constexpr int kMainView = 0;
  static constexpr int kSelectField = 1;
  static constexpr int kNewFieldName = 2;
  static constexpr int kFieldName = 3;
  static constexpr int kFieldSize = 4;
  static constexpr int kTillageList = 5;
  static constexpr int kTillageText = 6;
  static constexpr int kFieldNumber = 7;
  static constexpr int kEntranceLongitude = 8;
  static constexpr int kEntranceLatitude = 9;
  static constexpr int kPrescriptionFiles = 10;
  static constexpr int kSeedAttributeAll = 11;
  static constexpr int kSeedAttributeMotor = 12;
  static constexpr int kLiquidAttributeAll = 13;
  static constexpr int kLiquidAttributeMotor = 14;
  static constexpr int kBoundaryFiles = 15;
  static constexpr int kBoundaryAttribute = 16;
  static constexpr int kKDoseFiles = 17;
  static constexpr int kKDoseAttribute = 18;
  static constexpr int kInsecticideFiles = 19;
  static constexpr int kInsecticideAttribute = 20;
  static constexpr int kTankSummary = 21;
  static constexpr int kKDoseProducts = 2;
  static constexpr int kInsecticideSections = 4;
  static constexpr int kMotorSlots = 10;
  // Setting buttons.
  static constexpr int kClientButton = 0;
  static constexpr int kFarmButton = 1;
  static constexpr int kClientFarmButton = 2;
  static constexpr int kFieldNameButton = 3;
  static constexpr int kEntranceButton = 4;
  static constexpr int kNumberButton = 5;
  static constexpr int kTillageButton = 6;
  static constexpr int kSizeButton = 7;
  static constexpr int kInsecticideButton = 8;
  static constexpr int kInsecticidePanel = 9;
  static constexpr int kKDoseButton = 10;
  static constexpr int kKDosePanel = 11;
  static constexpr int kPrescriptionButton = 12;
  static constexpr int kSeedingPanel = 13;
  static constexpr int kBoundaryButton = 14;
  static constexpr int kStandardPolygonButton = 15;
  static constexpr int kExteriorPolygonButton = 16;
  static constexpr int kSingleAttributeButton = 17;
  static constexpr int kPerMotorButton = 18;
  static constexpr int kTank1Button = 19;
  static constexpr int kTank0Button = 20;
  static constexpr int kButtons = 21;
  static constexpr int kBoxes = 29;
  // Popup tags.
  static constexpr int kActivateTag = 0;
  static constexpr int kMoveTag = 1;
  static constexpr int kNameTag = 2;
  static constexpr int kNumberTag = 3;
  static constexpr int kFendrixTag = 4;
  static constexpr int kDeleteTag = 5;
  static constexpr int kDeleteConfirmTag = 6;
  static constexpr int kCoverageTag = 7;

  explicit ConfigFieldScreen(int32_t window_id);
  ~ConfigFieldScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;
  // In two-tank mode: an unsaved changed prescription, then a tank with an
  // attribute but no hybrid, ask first.
  void confirm_leave(std::function<void(int)> proceed) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int index) { return buttons_[static_cast<std::size_t>(index)]; }
  TextBox& text_box(int index) { return boxes_[static_cast<std::size_t>(index)]; }
  int current_item() const;
  int return_window() const { return return_window_; }
  const veltrin::protobuf::ClientFarmFieldSingleConfig& move_copy() const { return move_copy_; }
  const std::string& selected_file() const { return selected_file_; }
  int current_motor() const { return current_motor_; }
  bool per_motor() const { return per_motor_; }
  int current_product() const { return current_product_; }
  int current_section() const { return current_section_; }
  int current_tank() const { return current_tank_; }
  bool saved() const { return saved_; }

 private:
  const veltrin::protobuf::ClientFarmFieldSingleConfig& selection() const;
  const std::string& field_uuid() const { return selection().field().uuid(); }
  bool field_is_active() const { return selection().field().selected(); }
  // A field was picked from the list or created and the GUI data still
  // shows the one shown before.
  bool pick_on_its_way() const { return shown_at_pick_ && field_uuid() == *shown_at_pick_; }
  // Once the picked field shows: a Make Active held meanwhile runs.
  void finish_pick();
  // A creation the store refused brings no field: a Make Active held for
  // it is dropped with it.
  void drop_refused_creation();
  bool firmware_updating() const;
  void refresh_facts();
  void fill_values();
  void apply_visibility();
  void fill_field_list();
  void open_tillage_list();
  void open_text(int item, const char* title, int max_length, const std::string& text);
  void open_number(int item, const char* title, const std::string& text);
  // The make-active, delete and GPS steps (config_field_actions.cpp).
  void make_active();
  void activate();
  void ask_delete();
  void delete_field();
  void delete_coverage();
  void use_current_gps();
  void complete_move();
  void post_question(int tag, const char* text);
  // The seeding prescription (config_field_prescription.cpp).
  bool sidedress() const;
  bool motor_exists(int slot) const;
  bool seed_motor(int slot) const;
  bool liquid_motor(int slot) const;
  // The next (previous) seed or liquid motor after (before) slot, -1 none.
  int next_motor(int slot, bool liquid) const;
  int previous_motor(int slot, bool liquid) const;
  std::string field_folder() const;
  void reload_motor_attributes();
  void fill_seeding_panel();
  void press_prescription();
  void press_seeding_panel();
  void open_file_list(int item, int sub);
  // The "** None **" row and the selected file's attribute names, the
  // current one selected; 0 (no rows) when it has none or does not load.
  int add_attribute_rows(const std::string& current);
  void open_attribute_list(int item, int sub);
  // The item that attribute editing begins with, opened.
  void begin_attribute_editing();
  int accept_prescription_value(int item, const std::string& text, EditResult* result);
  // Stores the liquid scale, then the attributes; false with the message.
  bool finish_liquid(EditResult* result);
  void save_motor_attributes();
  bool back_from_prescription();
  // The kDose, insecticide and boundary side (config_field_products.cpp).
  bool kdose_applies() const;
  bool insecticide_configured() const;
  bool product_qualifies(int product) const;
  int insecticide_section_count() const;
  std::string section_product_name(int section) const;
  // The qualifying product from product on upwards (downwards), -1 none.
  int product_from(int product, int step) const;
  void reload_product_attributes();
  void fill_product_panels();
  void press_boundary();
  void press_kdose(bool panel);
  void press_insecticide(bool panel);
  void open_product_attribute_list(int item, int sub);
  int accept_product_value(int item, const std::string& text);
  void save_kdose();
  void save_insecticide();
  bool back_from_products();
  // The polygon modes of the file lists (config_field_polygon_modes.cpp).
  static bool is_file_list(int item);
  // The mode in force of the item's list: boundary or prescription.
  int8_t polygon_mode(int item) const;
  void colour_polygon_modes(int item);
  void set_polygon_mode(int item, int8_t mode);
  // Two-tank mode (config_field_two_tank.cpp).
  bool two_tank() const;
  void fill_tank_summary();
  void fill_tank_panel();
  void save_tank_summary();
  // The cached attribute differs from the field's, or the file does.
  bool tank_attributes_changed() const;
  // Leaves to the return window after the leave check.
  void leave_to_return_window();

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBox, kBoxes> boxes_;
  veltrin::protobuf::ClientFarmFieldSingleConfig move_copy_;
  std::vector<std::string> listed_uuids_;
  std::string selected_file_;
  std::vector<std::string> file_list_;
  int list_origin_ = 0;
  // Motor slot -> the attribute of tank 0 and of tank 1.
  std::map<uint32_t, std::vector<std::string>> motor_attributes_;
  int current_motor_ = -1;
  int current_tank_ = 0;
  bool per_motor_ = false;
  bool saved_ = true;
  std::vector<std::string> product_attributes_ = std::vector<std::string>(kKDoseProducts);
  std::vector<std::string> section_attributes_ = std::vector<std::string>(kInsecticideSections);
  int current_product_ = 0;
  int current_section_ = 0;
  bool metric_ = false;
  bool boundary_recording_ = false;
  int32_t snapshots_running_ = 0;
  double gps_latitude_ = 0.0;
  double gps_longitude_ = 0.0;
  int32_t return_window_ = 0;
  // The field uuid shown when another field was picked from the list or a
  // new one created, until the GUI data shows that field; and a Make Active
  // tapped in that time.
  std::optional<std::string> shown_at_pick_;
  bool activate_after_pick_ = false;
  // Set on the manager's thread when the store refuses the field being created.
  std::shared_ptr<std::atomic<bool>> creation_refused_;
  ClientFarmFieldPicture picture_;
};

}  // namespace Gui
