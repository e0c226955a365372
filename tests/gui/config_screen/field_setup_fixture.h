// The fixture of the field setup, client and farm screens: a clean
// process-wide client/farm/field store filled by the test, links that hand
// the current selection to the GUI data as the program's do and write
// "./config/cff_config.dat" on each save (in a working folder of the
// test's own), a configuration manager that keeps the store operations
// until the test runs them, and what those operations posted back.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/operations/cff_client_farm_ops.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/display/display_config.h"
#include "geo/prescription/shapefile_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_jump_packet.h"
#include "support/temp_dir.h"

namespace Gui::test {

namespace pb = veltrin::protobuf;

inline constexpr char kNorthUuid[] = "0f8d1c2a-1111-4a5b-9c3d-000000000001";
inline constexpr char kSouthUuid[] = "0f8d1c2a-2222-4a5b-9c3d-000000000002";
inline constexpr char kEastUuid[] = "0f8d1c2a-3333-4a5b-9c3d-000000000003";

// base + ".shp", ".shx" and ".dbf": one square zone with the attributes
// "SEED_RATE" and "FERT".
inline void write_test_prescription(const std::string& base) {
  using namespace shapefile_fixture;
  std::filesystem::create_directories(std::filesystem::path(base).parent_path());
  write_shapes(base, {{square_ring(41.0, -93.0, 0.01, true)}});
  write_records(base, {{"SEED_RATE", 'N'}, {"FERT", 'N'}}, {{"32000", "5"}});
}

class FieldSetupLinks : public cff_test::RecordingLinks {
 public:
  void current_changed(const pb::ClientFarmFieldSingleConfig& current) override {
    RecordingLinks::current_changed(current);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, current);
  }
  int save() override {
    RecordingLinks::save();
    std::filesystem::create_directories("config");
    const int fd = ::open("config/cff_config.dat", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 0;
    const bool saved = FieldConfig::save_cff(fd);
    ::close(fd);
    return saved ? 1 : 0;
  }
};

// What the store operations posted back to the GUI.
struct StoreOutcome {
  std::vector<std::string> notices;
  std::vector<int> jumps;  // target windows
};

class FieldSetupTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    if (IsSkipped()) return;
    working_.emplace(folder_.path());
    clear_store();
    set_cff_links(&links_);
    veltrin::config::PlanterConfig no_rows;  // no row without a hybrid to warn about
    no_rows.mutable_planter()->set_num_rows(0);
    use_config(no_rows);
  }
  void TearDown() override {
    set_cff_links(nullptr);
    clear_store();
    set_store_metric(false);
    CropScreenTest::TearDown();
    // Leaving the Setup tab (also when the windows go) asks the data
    // processing thread to stop the live seed data; nobody reads that inbox.
    while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
    working_.reset();
  }

  static void clear_store() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }
  static void set_store_metric(bool metric) {
    std::lock_guard<std::mutex> lock(display_config_mutex);
    display_config.display_units = metric ? 1 : 0;
  }
  // Ann / Home holds North (selected) and South; Ann / Away holds East.
  void fill_store(bool with_south = true, bool with_east = true, double north_acres = 12.5) {
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      CffStore& s = cff_store();
      pb::FieldConfig* north = cff_test::put(s, "Ann", "Home", "North", kNorthUuid, "7", 1);
      north->set_size(north_acres);
      north->set_selected(true);
      north->set_tillage("No-Till");
      north->set_entrance_latitude(41.5);
      north->set_entrance_longitude(-93.25);
      if (with_south) cff_test::put(s, "Ann", "Home", "South", kSouthUuid, "", 1)->set_tillage("Ridge");
      if (with_east) cff_test::put(s, "Ann", "Away", "East", kEastUuid, "", 1);
    }
    FieldConfig::initialize();
    ASSERT_EQ(FieldConfig::select_field_by_uuid(kNorthUuid), 1);
    browse(kNorthUuid);
  }
  // Makes the field with that uuid the one the screen shows.
  static void browse(const std::string& uuid) {
    ASSERT_TRUE(FieldConfig::set_current_field_locked(&uuid));
    settle_selection();
  }
  // The selection packets handed to the GUI data, applied.
  static void settle_selection() {
    FieldConfig::publish_selected_field_locked(false);
    gui_data()->tick();
  }
  // Runs the store operations handed over, then takes the notices and
  // jumps they posted; the other packets go on to the GUI data.
  StoreOutcome run_store_operations() {
    for (veltrin::config::StoreEdit& edit : (*manager_)->take_store_edits()) edit();
    return take_outcome();
  }
  static StoreOutcome take_outcome() {
    StoreOutcome outcome;
    std::vector<void*> others;
    while (void* packet = ThreadComm::gui_in_pop()) {
      const int32_t type = *static_cast<const int32_t*>(packet);
      if (type == GUI_DATA_IN_POPUP) {
        outcome.notices.push_back(static_cast<const GuiPopupPacket*>(packet)->popup.message);
        release_gui_packet(packet);
      } else if (type == GUI_DATA_IN_JUMP_TO_WINDOW) {
        outcome.jumps.push_back(static_cast<const GuiJumpToWindowPacket*>(packet)->window);
        release_gui_packet(packet);
      } else {
        others.push_back(packet);
      }
    }
    for (void* packet : others) ThreadComm::gui_in_post(packet);
    gui_data()->tick();
    return outcome;
  }
  // The live field of that uuid in the store, or none.
  static bool stored_field(const std::string& uuid, pb::FieldConfig* out, std::string* farm = nullptr) {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    for (const pb::ClientConfig& client : cff_store().config.client()) {
      for (const pb::FarmConfig& each : client.farm()) {
        for (const pb::FieldConfig& field : each.field()) {
          if (field.uuid() != uuid || field.deleted()) continue;
          *out = field;
          if (farm != nullptr) *farm = client.name() + "/" + each.name();
          return true;
        }
      }
    }
    return false;
  }
  // The field of that uuid as "./config/cff_config.dat" holds it.
  static bool saved_field(const std::string& uuid, pb::FieldConfig* out) {
    pb::ClientFarmFieldConfig saved;
    if (!saved.ParseFromString(read_file_text("config/cff_config.dat"))) return false;
    for (const pb::ClientConfig& client : saved.client()) {
      for (const pb::FarmConfig& farm : client.farm()) {
        for (const pb::FieldConfig& field : farm.field()) {
          if (field.uuid() == uuid && !field.deleted()) {
            *out = field;
            return true;
          }
        }
      }
    }
    return false;
  }

  FieldSetupLinks links_;

 private:
  TempDir folder_;
  std::optional<ScopedWorkingDir> working_;
};

}  // namespace Gui::test
