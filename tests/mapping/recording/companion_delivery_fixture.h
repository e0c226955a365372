// What the tests of the importers of the companion's deliveries share: a
// working folder with the download inbox "./temp", a store with one
// selected field, a stand-in for the field-map writer's copies, a recording
// archive reader, and helpers that build delivered zips and read the
// inboxes the importers post to.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "config/cff/store/cff_store.h"
#include "config/cff/cff_test_support.h"
#include "event/event_bus.h"
#include "fieldmap/companion_archive_reader.h"
#include "fieldmap/field_map_file_events.h"
#include "fieldmap/file_copy.h"
#include "geo/prescription/shapefile_fixture.h"
#include "packets/data_proc_packets.h"
#include "packets/mapping_control_packets.h"
#include "support/clean_bus.h"
#include "support/posted_popups.h"
#include "support/temp_dir.h"
#include "thread_comm/thread_inboxes.h"
#include "util/command_output.h"

namespace companion_delivery_test {

inline constexpr char kFieldUuid[] = "6f1c2a4e-0000-4000-8000-0000000000e7";

// Records what it is asked; answers with the results it holds.
class RecordingArchiveReader : public veltrin::fieldmap::CompanionArchiveReader {
 public:
  bool import_swath_coverage(const std::string& archive, const std::string& work_folder,
                             const std::string& field_folder) override {
    calls.push_back("import " + read_file_text(archive) + " into " + field_folder + " via " +
                    std::string(work_folder.starts_with("./temp/") ? "work" : work_folder));
    return answer;
  }
  bool export_swath_coverage(const std::string& field_folder, const std::string& archive) override {
    calls.push_back("export " + field_folder + " to " + archive);
    if (answer) write_file_text(archive, "coverage");
    return answer;
  }

  std::vector<std::string> calls;
  bool answer = true;
};

// A shapefile of one square with a RATE of 32: {extension, bytes} of its
// ".shp", ".shx" and ".dbf".
inline std::vector<std::pair<std::string, std::string>> one_square_shapefile() {
  TempDir folder;
  const std::string base = folder.file("square");
  shapefile_fixture::write_shapes(base, {{shapefile_fixture::square_ring(41.5, -93.5, 0.001, true)}});
  shapefile_fixture::write_records(base, {{"RATE", 'N'}}, {{"32"}});
  std::vector<std::pair<std::string, std::string>> members;
  for (const char* extension : {".shp", ".shx", ".dbf"}) members.emplace_back(extension, read_file_text(base + extension));
  return members;
}

// Zips files given as {name in the archive, content} with the system's zip.
inline void write_zip(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& files) {
  TempDir source;
  for (const auto& [name, content] : files) {
    std::filesystem::create_directories(std::filesystem::path(source.file(name)).parent_path());
    write_file_text(source.file(name), content);
  }
  std::vector<std::string> argv = {"sh", "-c", "cd \"$0\" && zip -qr \"$1\" .", source.path(),
                                   std::filesystem::absolute(archive).string()};
  ASSERT_EQ(run_command(argv), 0);
}

// The types of the mapping control packets posted, released.
inline std::vector<int32_t> take_mapping_control_types() {
  std::vector<int32_t> types;
  while (void* packet = ThreadComm::mapping_control_in_pop()) {
    types.push_back(*static_cast<int32_t*>(packet));
    release_mapping_control_packet(packet);
  }
  return types;
}

class CompanionDeliveryTest : public BusTest {
 protected:
  CompanionDeliveryTest() {
    std::filesystem::create_directory("temp");
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      FieldConfig::init_store(cff_store());
      cff_test::put(cff_store(), "Client", "Farm", "North 40", kFieldUuid);
      cff_store().selected = FieldIndex{0, 0, 0};
    }
    set_cff_links(&cff_links_);
    veltrin::fieldmap::set_companion_archive_reader(&reader_);
    using veltrin::event::FieldMapFileCopyEvent;
    veltrin::event::EventBus::instance().subscribe<FieldMapFileCopyEvent>(
        writer_, std::function<void(FieldMapFileCopyEvent*)>([](FieldMapFileCopyEvent* event) {
          std::string error;
          const bool copied = copy_file_locked(event->source(), event->destination(), 0, &error, -1) == 1;
          event->complete(copied ? nullptr : &error);
        }),
        "field_map_writer");
    take_gui_inbox();
    take_mapping_control_types();
  }
  ~CompanionDeliveryTest() override {
    veltrin::event::EventBus::instance().unsubscribeAll(writer_.get());
    veltrin::fieldmap::set_companion_archive_reader(nullptr);
    set_cff_links(nullptr);
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
    take_gui_inbox();
    take_mapping_control_types();
    while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  }

  static void select_no_field() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_store().selected = FieldIndex{};
  }
  // The messages of the popups posted since the last call.
  static std::vector<std::string> take_popup_texts() {
    std::vector<std::string> texts;
    for (const Gui::Popup& popup : take_posted_popups()) texts.push_back(popup.message);
    return texts;
  }

  TempDir dir_;
  ScopedWorkingDir working_{dir_.path()};
  cff_test::RecordingLinks cff_links_;
  RecordingArchiveReader reader_;
  std::shared_ptr<int> writer_ = std::make_shared<int>(0);
};

}  // namespace companion_delivery_test
