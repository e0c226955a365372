#include "gui/test_stand/config_calvex_ultra_edit_screen.h"

#include <gtk/gtk.h>

#include <cstring>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/text/enum_names/enum_name_map.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/test_stand_ops.h"
#include "dataproc/test_stand/test_stand.h"
#include "gui/config_screen/setting_button.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/test_stand/calvex_ultra_choices.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using EditScreen = ConfigCalvexUltraEditScreen;

constexpr uint32_t kCxEditMask0 = 0x1000;  // unit changes
constexpr uint32_t kCxEditMask2 = 0x4;     // the current test record
constexpr int32_t kCxEditPrintWindow = 13;

SettingButtonDescriptor cx_edit_row(int32_t index, int32_t x, int32_t y, int32_t w, const char* label, int32_t item) {
  const bool blank = label == nullptr;
  return {index,
          10,
          {x, y, w, 94},
          blank ? TextArg() : TextArg(TextSpec{0, label, nullptr}),
          TextArg(),
          blank ? kLabelOnlyLayout : 1,
          {TextArg(), TextArg(), 0.0f, 1.0f, TextArg(), TextArg(), TextArg()},
          -1,
          item,
          0,
          nullptr,
          0};
}

const std::array<SettingButtonDescriptor, EditScreen::kButtonCount> kCxEditButtonRows = {{
    cx_edit_row(EditScreen::kTopBlank, 0, 46, 538, nullptr, -1),
    cx_edit_row(EditScreen::kCustomerButton, 0, 142, 133, "Customer", EditScreen::kCustomerList),
    cx_edit_row(EditScreen::kPlanterButton, 135, 142, 133, "Planter", EditScreen::kPlanterList),
    cx_edit_row(EditScreen::kMemoButton, 270, 142, 133, "Memo", EditScreen::kMemoList),
    cx_edit_row(EditScreen::kRowButton, 405, 142, 133, "Row\nNumber", EditScreen::kRowList),
    cx_edit_row(EditScreen::kSeedButton, 0, 238, 133, "Seed", EditScreen::kSeedList),
    cx_edit_row(EditScreen::kBrushButton, 135, 238, 133, "Brush\nSetting", EditScreen::kBrushList),
    cx_edit_row(EditScreen::kSingulatorButton, 135, 238, 133, "Singulator\nSetting", EditScreen::kSingulatorText),
    cx_edit_row(EditScreen::kDiskButton, 135, 238, 133, "Disk", EditScreen::kDiskList),
    cx_edit_row(EditScreen::kPlateButton, 135, 238, 133, "Plate", EditScreen::kPlateText),
    cx_edit_row(EditScreen::kMiddleBlank, 270, 238, 133, nullptr, -1),
    cx_edit_row(EditScreen::kRightBlank, 405, 238, 133, nullptr, -1),
    cx_edit_row(EditScreen::kBottomBlank, 0, 334, 538, nullptr, -1),
}};

const std::array<TextBoxDescriptor, EditScreen::kTextBoxes> kCxEditTextBoxRows = {{
    {EditScreen::kTitleBox, TextSpec{0, "Completed Test Run", nullptr}, {5, 51, 528, 30}, kAlignCentre, 20, 20, 0,
     0, kBoxGrey, kBlack, {}},
    {EditScreen::kIntroBox,
     TextSpec{0, "The following parameters can be modified for the\nselected test run:", nullptr},
     {9, 81, 520, 54}, kAlignCentre, 18, 16, 0, 0, kBoxGrey, kBlack, {}},
}};

// Largest text a write carries, and each column's own limit.
constexpr std::size_t kCxEditNameLength = veltrin::config::kTestStandNameLength;
constexpr std::size_t kCxEditSettingLength = veltrin::config::kTestStandMeterSettingLength;

void cx_edit_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

// The text copied into the array with its zero byte; false when it does not fit.
template <std::size_t Size>
bool cx_edit_copy(std::array<char, Size>* field, const std::string& text) {
  if (text.size() >= Size) return false;
  field->fill('\0');
  text.copy(field->data(), text.size());
  return true;
}

}  // namespace

ConfigCalvexUltraEditScreen::ConfigCalvexUltraEditScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kCxEditTextBoxRows) {
  set_setting_buttons(kCxEditButtonRows.data(), buttons_.data(), kButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes, 1);
}

ConfigCalvexUltraEditScreen::~ConfigCalvexUltraEditScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const CalvexUltraTestRecord& ConfigCalvexUltraEditScreen::run() const {
  static const CalvexUltraTestRecord kNoRun{};
  return data() ? data()->live().cx_test_data : kNoRun;
}

bool ConfigCalvexUltraEditScreen::seed_is_hybrid() const {
  int32_t type = -1;
  return veltrin::config::enum_from_name(veltrin::config::kCropTypeNames, cx_fixed_text(run().crop_name), &type) &&
         veltrin::config::is_corn_crop_type(type);
}

void ConfigCalvexUltraEditScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "Setup & Configuration", nullptr});
  set_tab_bar(1, 0);
  if (data && window_id() == 60) data->register_subscriber(this, window_id(), kCxEditMask0, 0, kCxEditMask2, 0);
}

void ConfigCalvexUltraEditScreen::update(GuiData, int first) {
  const CalvexUltraTestRecord& current = run();
  customer_ = cx_fixed_text(current.customer_name);
  planter_ = cx_fixed_text(current.planter_name);
  text_box(kTitleBox).set_text(
      drawing_area(), TextArg(format_with_number(TextSpec{0, "Completed Test Run %d", nullptr},
                                                 static_cast<int>(current.test_number)).c_str()));
  show_values();
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigCalvexUltraEditScreen::show_values() {
  const CalvexUltraTestRecord& r = run();
  GtkWidget* widget = drawing_area();
  auto show = [&](int index, const std::string& text) {
    button(index).value_box().set_text(widget, TextArg(text.c_str()));
  };
  show(kCustomerButton, customer_);
  show(kPlanterButton, planter_);
  show(kMemoButton, cx_fixed_text(r.memo));
  show(kRowButton, cx_fixed_text(r.row));
  show(kSeedButton, cx_fixed_text(r.seed_name));
  show(kBrushButton, cx_fixed_text(r.brush_setting));
  show(kSingulatorButton, cx_fixed_text(r.singulator_setting));
  show(kDiskButton, cx_fixed_text(r.disk_setting));
  show(kPlateButton, cx_fixed_text(r.plate_setting));
  const CxMeterSetting meter = cx_meter_setting(static_cast<uint32_t>(r.meter_type));
  const std::array<std::pair<int, CxMeterSetting>, 4> meter_buttons = {{{kBrushButton, CxMeterSetting::kBrush},
                                                                       {kSingulatorButton, CxMeterSetting::kSingulator},
                                                                       {kDiskButton, CxMeterSetting::kDisk},
                                                                       {kPlateButton, CxMeterSetting::kPlate}}};
  for (const auto& [index, setting] : meter_buttons) {
    button(index).set_style(widget, setting == meter ? 10 : kHiddenButtonStyle, 0);
  }
}

void ConfigCalvexUltraEditScreen::update_enter_label() {
  SelectionWindow& editor = selection_window();
  if (editor.is_open() && editor.active_item() != kNoEditor) {
    update_nav_buttons();
    return;
  }
  set_enter_to_version();
  set_up_button(TextSpec{0, "Clear\nAll", nullptr}, 1, 0);
  set_down_button(TextSpec{0, "Print\nPreview", nullptr}, 1, 0);
  editor.clear_routing_flags();
}

void ConfigCalvexUltraEditScreen::open_titled(int item, int mode, const char* title) {
  const std::string titled =
      std::string(translate(title)) +
      format_with_number(TextSpec{0, " for Test Run %d", nullptr}, static_cast<int>(run().test_number));
  selection_window().open(item, mode, titled.c_str(), -1, -1);
}

void ConfigCalvexUltraEditScreen::open_text(int item, const char* title, std::size_t max_length,
                                            const std::string& text) {
  open_titled(item, selection_mode::kKeyboard, title);
  selection_window().set_edit_text(static_cast<int32_t>(max_length), text.c_str());
}

void ConfigCalvexUltraEditScreen::open_seed_list() {
  const bool hybrid = seed_is_hybrid();
  open_titled(kSeedList, selection_mode::kGrid, hybrid ? "Select Seed Hybrid" : "Select Seed Variety");
  SelectionWindow& editor = selection_window();
  const std::string seed = cx_fixed_text(run().seed_name);
  const std::string description = cx_fixed_text(run().seed_description);
  const veltrin::config::PlanterConfig& planter =
      data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  const bool metric = data() && data()->display_config().display_units == 1;
  int selected = -1;
  if (planter.crop_active_index() < static_cast<uint32_t>(planter.crop_size())) {
    for (const auto& entry : veltrin::config::active_crop(planter).seed_hybrid()) {
      const std::string& name = entry.ryzel().name();
      if (name == seed && format_seed_description(entry.seeds_per_pound(), entry.shape(), metric) == description) {
        selected = editor.row_count();
      }
      editor.add_item(name.c_str());
    }
  }
  if (selected < 0) selected = editor.row_count();
  editor.add_item(translate("None"));
  editor.select_row(selected);
}

void ConfigCalvexUltraEditScreen::open_editor(int item, int) {
  const CalvexUltraTestRecord& r = run();
  SelectionWindow& editor = selection_window();
  switch (item) {
    case kPlanterList:
      if (customer_.empty()) {
        cx_edit_popup("A customer must be specified before selecting a planter.");
        editor.open(kNoEditor, selection_mode::kClosed, nullptr, -1, -1);
        break;
      }
      open_titled(item, selection_mode::kGrid, "Planter");
      add_cx_planter_rows(editor, ThreadComm::calvex_ultra_customers(), customer_, planter_, true);
      break;
    case kPlanterText:
      open_text(item, "Edit Planter", kCxEditNameLength, planter_);
      break;
    case kMemoList:
      open_titled(item, selection_mode::kGrid, "Test Memo");
      add_cx_memo_rows(editor, cx_fixed_text(r.memo));
      break;
    case kMemoText:
      open_text(item, "Test Memo", veltrin::config::kTestStandMemoLength, cx_fixed_text(r.memo));
      break;
    case kRowList:
      open_titled(item, selection_mode::kGridTiny, "Row Number");
      add_cx_row_number_rows(editor, cx_fixed_text(r.row));
      break;
    case kCustomerList:
      open_titled(item, selection_mode::kGrid, "Customer");
      add_cx_customer_rows(editor, ThreadComm::calvex_ultra_customers(), customer_, true);
      break;
    case kCustomerText:
      open_text(item, "Edit Customer", kCxEditNameLength, customer_);
      break;
    case kBrushList:
      open_titled(item, selection_mode::kGrid, "Brush Setting");
      add_cx_text_rows(editor, calvex_ultra_brushes(), cx_fixed_text(r.brush_setting), false);
      break;
    case kSingulatorText:
      open_text(item, "Singulator Setting", kCxEditSettingLength, cx_fixed_text(r.singulator_setting));
      break;
    case kDiskList:
      open_titled(item, selection_mode::kGrid, "Disk");
      add_cx_text_rows(editor, calvex_ultra_disks(), cx_fixed_text(r.disk_setting), true);
      break;
    case kDiskText:
      open_text(item, "Disk", kCxEditSettingLength, cx_fixed_text(r.disk_setting));
      break;
    case kPlateText:
      open_text(item, "Plate", kCxEditSettingLength, cx_fixed_text(r.plate_setting));
      break;
    case kSeedList:
      open_seed_list();
      break;
    default:
      editor.open(kNoEditor, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  update_enter_label();
}

bool ConfigCalvexUltraEditScreen::write(const char* column, const std::string& value, const char* failure) {
  const CalvexUltraTestStatus& status = data() ? data()->live().cx_test_state : CalvexUltraTestStatus{};
  if (status.test_state != CXULTRA_TEST_COMPLETE || status.completed_test_selected == 0) return false;
  auto* packet = new_data_proc_command_packet<DataProcTestFieldPacket>();
  packet->type = PROC_CMD_UPDATE_STORED_TEST_FIELD;
  const bool fits = cx_edit_copy(&packet->column, column) && cx_edit_copy(&packet->value, value) &&
                    cx_edit_copy(&packet->failure, std::string(*failure != '\0' ? translate(failure) : ""));
  if (!fits) {
    release_data_proc_packet(packet);
    return false;
  }
  ThreadComm::data_proc_in_post(packet);
  return true;
}

int ConfigCalvexUltraEditScreen::written(bool posted, const char* failure, int item, int next, EditResult* result) {
  if (posted) return next;
  result->ok = false;
  result->message = translate(failure);
  return item;
}

int ConfigCalvexUltraEditScreen::choose_customer(int row, const std::string& text) {
  const int rows = selection_window().row_count();
  if (row == rows - 2) return kCustomerText;
  if (row == rows - 1) {
    write("customer_name", "");
    write("planter_name", "");
    return kNoEditor;
  }
  if (!write("customer_name", text)) return kCustomerList;
  customer_ = text;
  write("planter_name", "");
  return kCustomerText;
}

int ConfigCalvexUltraEditScreen::choose_planter(int row, const std::string& text, EditResult* result) {
  const int rows = selection_window().row_count();
  if (row == rows - 2) return kPlanterText;
  if (row == rows - 1) {
    const char* failure = "Error de-selecting the current planter.";
    return written(write("planter_name", "", failure), failure, kPlanterList, kNoEditor, result);
  }
  const char* failure = "Error selecting the specified planter.";
  if (!write("planter_name", text, failure)) return written(false, failure, kPlanterList, kNoEditor, result);
  planter_ = text;
  return kPlanterText;
}

int ConfigCalvexUltraEditScreen::choose_seed(int row, EditResult* result) {
  const bool hybrid = seed_is_hybrid();
  const bool none = row == selection_window().row_count() - 1;
  if (none) {
    const char* failure = hybrid ? "Error de-selecting the seed hybrid." : "Error de-selecting the seed variety.";
    const bool posted = write("seed_description", "", failure) && write("seed_name", "", failure);
    return written(posted, failure, kSeedList, kNoEditor, result);
  }
  const char* failure = hybrid ? "Error selecting the seed hybrid." : "Error selecting the seed variety.";
  const veltrin::config::PlanterConfig& planter =
      data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  const auto& crop = veltrin::config::active_crop(planter);
  if (row < 0 || row >= crop.seed_hybrid_size()) return written(false, failure, kSeedList, kNoEditor, result);
  const auto& entry = crop.seed_hybrid(row);
  const bool metric = data() && data()->display_config().display_units == 1;
  const bool posted =
      write("seed_name", entry.ryzel().name(), failure) &&
      write("seed_description", format_seed_description(entry.seeds_per_pound(), entry.shape(), metric), failure);
  return written(posted, failure, kSeedList, kNoEditor, result);
}

int ConfigCalvexUltraEditScreen::apply_choice(GdkEventButton*, int item, int row, const char* row_text, int,
                                              EditResult* result) {
  if (row < 0 || row_text == nullptr) return item;
  const std::string text = row_text;
  const int rows = selection_window().row_count();
  const bool last = row == rows - 1;
  switch (item) {
    case kPlanterList:
      return choose_planter(row, text, result);
    case kMemoList: {
      if (row == rows - 2) return kMemoText;
      const char* failure = "Error setting the memo text.";
      return written(write("memo", last ? std::string() : text, failure), failure, item, kNoEditor, result);
    }
    case kRowList: {
      const char* failure = "Error setting the planter row.";
      return written(write("row", last ? std::string() : text, failure), failure, item, kNoEditor, result);
    }
    case kCustomerList:
      return choose_customer(row, text);
    case kBrushList: {
      const char* failure = "Error updating the brush setting.  Please select a valid option.";
      return written(write("brush_setting", text, failure), failure, item, kNoEditor, result);
    }
    case kDiskList: {
      if (last) return kDiskText;
      const char* failure = "Error updating the disk setting.  Please select a valid option.";
      return written(write("disk_setting", text, failure), failure, item, kNoEditor, result);
    }
    case kSeedList:
      return choose_seed(row, result);
    default:
      return item;
  }
}

int ConfigCalvexUltraEditScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  struct TextColumn {
    int item;
    const char* column;
    const char* failure;
  };
  static constexpr TextColumn kColumns[] = {
      {kPlanterText, "planter_name", "Error updating the planter name."},
      {kMemoText, "memo", "Error setting the memo text."},
      {kCustomerText, "customer_name", "Error updating the customer name."},
      {kSingulatorText, "singulator_setting", "Error updating the singulator setting.  Please enter a valid option."},
      {kDiskText, "disk_setting", "Error updating the disk setting.  Please enter a valid option."},
      {kPlateText, "plate_setting", "Error updating the plate setting.  Please enter a valid option."},
  };
  for (const TextColumn& c : kColumns) {
    if (c.item != item) continue;
    return written(write(c.column, text != nullptr ? text : "", c.failure), c.failure, item, kNoEditor, result);
  }
  return item;
}

void ConfigCalvexUltraEditScreen::browse_enter() {
  if (!selection_window().is_open()) show_previous_window(1);
}

void ConfigCalvexUltraEditScreen::browse_up() {
  if (selection_window().is_open()) return;
  Popup popup;
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_text(TextSpec{0, calvex_ultra_clear_all_question(static_cast<uint32_t>(run().meter_type)), nullptr});
  popup.set_screen_callback(kClearAllTag);
  popup.post();
}

void ConfigCalvexUltraEditScreen::browse_down() {
  if (!selection_window().is_open()) show_window(kCxEditPrintWindow, 0, 0, 1, -1);
}

int ConfigCalvexUltraEditScreen::scroll(int, int) { return 0; }

void ConfigCalvexUltraEditScreen::clear_all() {
  for (const char* column : {"customer_name", "planter_name", "memo", "row", "seed_name", "seed_description"}) {
    write(column, "");
  }
  switch (cx_meter_setting(static_cast<uint32_t>(run().meter_type))) {
    case CxMeterSetting::kSingulator:
      write("singulator_setting", "");
      break;
    case CxMeterSetting::kDisk:
      write("disk_setting", "");
      break;
    case CxMeterSetting::kPlate:
      write("plate_setting", "");
      break;
    case CxMeterSetting::kBrush:
      write("brush_setting", "");
      break;
  }
}

void ConfigCalvexUltraEditScreen::on_popup_answer(int tag, int button) {
  if (tag == kClearAllTag && button == 1) clear_all();
}

void ConfigCalvexUltraEditScreen::back() {
  const int item = selection_window().is_open() ? selection_window().active_item() : kNoEditor;
  switch (item) {
    case kPlanterText:
      select_item(kPlanterList, -1, 0);
      return;
    case kMemoText:
      select_item(kMemoList, -1, 0);
      return;
    case kCustomerText:
      select_item(kCustomerList, -1, 0);
      return;
    case kDiskText:
      select_item(kDiskList, -1, 0);
      return;
    default:
      back_from_setup_editor(*this);
      return;
  }
}

}  // namespace Gui
