// The companion import subscriber: which delivered files it takes, what each
// import brings into the system, what it leaves behind, and the answers and
// commands of the export request and the sync's end.
#include "mapping/recording/cultora_import_subscriber.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "accessorysync.pb.h"
#include "companion/accessory_import_events.h"
#include "companion/protobuf_utils.h"
#include "companion/send_data_event.h"
#include "config_manager/system_info.h"
#include "io/safe_xml_input.h"
#include "mapping/import/config_package.h"
#include "mapping/maps/vtlml_fixture.h"
#include "mapping/recording/companion_delivery_fixture.h"
#include "support/named_log_capture.h"
#include "support/published_events.h"
#include "support/small_folder.h"

namespace veltrin::subscriber {
namespace {

namespace fs = std::filesystem;
namespace ev = veltrin::accessorysync::event;
using companion_delivery_test::CompanionDeliveryTest;
using companion_delivery_test::kFieldUuid;
using companion_delivery_test::take_mapping_control_types;
using companion_delivery_test::write_zip;

// Has to equal the name the subscriber logs under, since the log capture listens by name.
constexpr char kLoggerName[] = "com.veltrin.orv.CultoraImportSubscriber";

// Stands in for the loading of a configuration: it keeps what each file held, returns success and
// hands back a fixed message that the subscriber is expected to show.
class RecordingImportLinks : public CultoraImportSubscriber::Links {
 public:
  bool load_configuration_text(const std::string& path, std::string* message) override {
    // The content is read during the call because the unpacked file is gone once the handler
    // returns; a stored path would lead nowhere.
    loaded.push_back(read_file_text(path));
    *message = answer;
    return true;
  }
  std::vector<std::string> loaded;
  std::string answer = "Successfully loaded the configuration file.";
};

// Picks out of each published event the packet to keep. The shared pointer holds the packet alive
// after the event itself has ended.
struct SentPacket {
  std::shared_ptr<ProtocolPacket> operator()(mfi::event::SendDataEvent& event) const { return event.packet(); }
};

class CultoraImportSubscriberTest : public CompanionDeliveryTest {
 protected:
  // Every handler that takes a delivered file, by its log name.
  void deliver(const std::string& handler, const std::string& path) {
    // Calls the handler directly instead of publishing on the bus, so its work is finished when
    // deliver returns and can be checked at once. The word after the blank only tells the three
    // configuration imports apart; they log under one name.
    if (handler == "processAccessoryRxUpdate") {
      ev::AccessoryRxUpdateEvent event(path);
      subscriber_.processRxUpdate(&event);
    } else if (handler == "processAccessoryShapeFileImport") {
      ev::AccessoryShapeFileInstallEvent event(path);
      subscriber_.processShapeFileInstall(&event);
    } else if (handler == "processAccessoryPrescriptionBundleInstall") {
      ev::AccessoryPrescriptionBundleInstallEvent event(path);
      subscriber_.processPrescriptionBundleInstall(&event);
    } else if (handler == "processAccessoryConfigFileImport system") {
      ev::AccessorySystemConfigFileImportEvent event(path);
      subscriber_.processSystemConfigImport(&event);
    } else if (handler == "processAccessoryConfigFileImport planting") {
      ev::AccessoryPlantingConfigFileImportEvent event(path);
      subscriber_.processPlantingConfigImport(&event);
    } else if (handler == "processAccessoryConfigFileImport crop") {
      ev::AccessoryCropConfigFileImportEvent event(path);
      subscriber_.processCropConfigImport(&event);
    } else {
      // Any name not matched above ends up here, so a misspelt handler name would silently test
      // the swath coverage import.
      ev::AccessorySwathCoverageFileImportEvent event(path);
      subscriber_.processSwathCoverageImport(&event);
    }
  }

  // The work folders left in the inbox: none once a handler has ended.
  static std::vector<std::string> inbox() { return folder_tree("temp"); }
  // The seeding prescription of the store's one field.
  static std::string stored_prescription() {
    // The lock covers the whole walk, and the name is returned as a string of its own, so the
    // caller needs no lock. Index 0 at each level is the field the base fixture puts into the
    // store.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    return cff_store().config.client(0).farm(0).field(0).prescription_name();
  }

  RecordingImportLinks links_;
  // Declared after links_ because it is built from it: members are constructed in order of
  // declaration and destroyed in reverse, so the links outlive the subscriber.
  CultoraImportSubscriber subscriber_{links_};
  NamedLogCapture log_{kLoggerName, 6};
};

// Has to list each branch of deliver, or the rejection checks below skip a handler. The export
// request and the sync's end carry no file and are tested separately.
const char* const kFileHandlers[] = {
    "processAccessoryRxUpdate",
    "processAccessoryShapeFileImport",
    "processAccessoryPrescriptionBundleInstall",
    "processAccessoryConfigFileImport system",
    "processAccessoryConfigFileImport planting",
    "processAccessoryConfigFileImport crop",
    "processAccessorySwathCoverageFileImport",
};

TEST_F(CultoraImportSubscriberTest, FilesMissingEmptyOrOutsideTheInboxAreLeftAloneWithOneErrorRecord) {
  fs::create_directory("data");
  write_file_text("data/x.zip", "outside");
  write_file_text("temp/empty.zip", "");
  // The target is absolute because a relative one would be looked up from inside temp, where the
  // link would dangle and be reported as missing instead of as not delivered.
  fs::create_symlink(fs::absolute("data/x.zip"), "temp/link.zip");
  // An empty file and an empty path count as missing. The path through ".." starts with the
  // inbox's name but leads out of it, and the link lies in the inbox but points elsewhere; both
  // must be refused by where they really lead.
  const struct {
    const char* path;
    const char* text;
  } kCases[] = {
      {"./temp/missing.zip", ", path does not exist: "},
      {"./temp/empty.zip", ", path does not exist: "},
      {"./data/x.zip", ", path is not a delivered file: "},
      {"./temp/../data/x.zip", ", path is not a delivered file: "},
      {"./temp/link.zip", ", path is not a delivered file: "},
      {"", ", path does not exist: "},
  };
  for (const char* handler : kFileHandlers) {
    for (const auto& file_case : kCases) {
      SCOPED_TRACE(std::string(handler) + " " + file_case.path);
      deliver(handler, file_case.path);
      // Cuts the name at the blank to get the logged one. Without a blank, find returns npos and
      // substr keeps the whole name.
      const std::string name = std::string(handler).substr(0, std::string(handler).find(' '));
      // Comparing the whole list shows that a refused file gets the error alone, without the
      // "path:" record that starts an accepted delivery.
      EXPECT_EQ(log_.take(), std::vector<std::string>{name + file_case.text + file_case.path});
    }
  }
  // The same files served all 42 combinations of handler and path, so they must have survived each
  // one. The bytes also show that nothing was written through the link.
  EXPECT_EQ(read_file_text("data/x.zip"), "outside");
  EXPECT_TRUE(fs::is_symlink("temp/link.zip"));
  EXPECT_TRUE(fs::exists("temp/empty.zip"));
  EXPECT_TRUE(reader_.calls.empty());
  EXPECT_TRUE(links_.loaded.empty());
  EXPECT_FALSE(fs::exists("mapping"));
}

TEST_F(CultoraImportSubscriberTest, AShapefileZipLandsInTheImportFolderAndIsDeleted) {
  std::vector<std::pair<std::string, std::string>> files{{"readme.txt", "not a prescription"}};
  std::string shapes;
  for (const auto& [extension, bytes] : companion_delivery_test::one_square_shapefile()) {
    // The folder "rx/" must be dropped on import, while the blank and the semicolon in the name
    // must survive; a shell given the name unquoted would split it there.
    files.emplace_back("rx/field one;x" + extension, bytes);
    if (extension == ".shp") shapes = bytes;
  }
  write_zip("temp/rx.zip", files);
  deliver("processAccessoryShapeFileImport", "./temp/rx.zip");
  // The readme is missing from the result: only the members of the shapefile are taken from the
  // zip.
  EXPECT_EQ(folder_tree("mapping"),
            (std::vector<std::string>{"field one;x.dbf", "field one;x.shp", "field one;x.shx"}));
  EXPECT_EQ(read_file_text("mapping/field one;x.shp"), shapes);
  EXPECT_TRUE(inbox().empty());
  EXPECT_EQ(log_.take(), std::vector<std::string>{"processAccessoryShapeFileImport, path: ./temp/rx.zip"});
}

TEST_F(CultoraImportSubscriberTest, AnArchiveThatDoesNotUnpackIsDeletedAndImportsNothing) {
  // Covers both kinds of archive, zip and tar.gz, and one of the configuration imports.
  const struct {
    const char* handler;
    const char* path;
  } kCases[] = {
      {"processAccessoryShapeFileImport", "./temp/rx.zip"},
      {"processAccessoryPrescriptionBundleInstall", "./temp/rx.tar.gz"},
      {"processAccessoryConfigFileImport system", "./temp/config.zip"},
  };
  for (const auto& archive_case : kCases) {
    SCOPED_TRACE(archive_case.handler);
    write_file_text(archive_case.path, "damaged bytes");
    deliver(archive_case.handler, archive_case.path);
    const std::string name = std::string(archive_case.handler).substr(0, std::string(archive_case.handler).find(' '));
    // The first record shows that the file passed the inbox checks; the failure comes only from
    // unpacking it.
    EXPECT_EQ(log_.take(), (std::vector<std::string>{name + ", path: " + archive_case.path,
                                                     name + ", failed to unzip: " + archive_case.path}));
    EXPECT_TRUE(inbox().empty());
    // The operator sees the bare file name and a reason, while the log keeps the full path.
    EXPECT_EQ(take_popup_texts(), std::vector<std::string>{"A file from the tablet was refused: " +
                                                           fs::path(archive_case.path).filename().string() +
                                                           " (it is damaged or could not be unpacked)."});
  }
  EXPECT_FALSE(fs::exists("mapping"));
  EXPECT_TRUE(links_.loaded.empty());
}

// 40 MiB of zeros in a zip of a few kilobytes, into an inbox whose file
// system leaves 32 MiB to unpack into once the program's reserve is kept.
TEST_F(CultoraImportSubscriberTest, AZipBombFromTheTabletIsRefusedWithAPopupSayingWhy) {
  constexpr std::size_t kMiB = 1024 * 1024;
  // The entry is marked as an ordinary Unix file with mode 0644, which leaves its unpacked size as
  // the only ground for refusal.
  const std::string script =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    info = zipfile.ZipInfo('bomb.shp')\n"
      "    info.create_system = 3\n"
      "    info.external_attr = 0o100644 << 16\n"
      "    info.compress_type = zipfile.ZIP_DEFLATED\n"
      "    z.writestr(info, bytes(40 * 1024 * 1024))\n";
  // Of the 96 MiB, 32 remain after a reserve of 64. The 40 MiB entry would fit on the disk itself,
  // so it is the limit that refuses it and not a full file system. Each failed check returns its
  // own code, printed by the last EXPECT: 1 for the zip, 2 and 3 for the popup, 4 for leftovers.
  const SmallFolderResult result = run_over_small_folder("temp", 96 * kMiB, [&] {
    if (run_command({"python3", "-c", script, "temp/bomb.zip"}) != 0) return 1;
    deliver("processAccessoryShapeFileImport", "./temp/bomb.zip");
    const std::vector<std::string> popups = take_popup_texts();
    if (popups.size() != 1) return 2;
    if (popups[0] != "A file from the tablet was refused: bomb.zip (its entry bomb.shp would unpack to more than the "
                     "32 MB an entry may take).") {
      std::fprintf(stderr, "popup: %s\n", popups[0].c_str());
      return 3;
    }
    if (fs::exists("mapping") || !inbox().empty()) return 4;
    return 0;
  });
  // Not all systems let a test mount a small file system; there the test is skipped instead of
  // failing.
  if (result.run == SmallFolderRun::kUnavailable) GTEST_SKIP() << "no mount namespace for a small file system here";
  EXPECT_EQ(result.run, SmallFolderRun::kPassed) << "failed check " << result.code;
}

TEST_F(CultoraImportSubscriberTest, ABundleWithAParentStepAndALinkImportsNothingAndLeavesNothingOutside) {
  // The harmless rx.shp comes first, so an importer that took members one by one would already
  // have it before meeting the parent step and the link. The archive has to be refused as a whole.
  const std::string script =
      "import io, sys, tarfile\n"
      "with tarfile.open(sys.argv[1], 'w:gz') as t:\n"
      "    for name in ('rx.shp', '../x'):\n"
      "        info = tarfile.TarInfo(name); info.size = 1; t.addfile(info, io.BytesIO(b'a'))\n"
      "    link = tarfile.TarInfo('link'); link.type = tarfile.SYMTYPE; link.linkname = '/etc'; t.addfile(link)\n";
  ASSERT_EQ(run_command({"python3", "-c", script, "temp/bundle.tar.gz"}), 0);
  deliver("processAccessoryPrescriptionBundleInstall", "./temp/bundle.tar.gz");
  // Lists the whole working folder: the archive is gone, no "mapping" was made and "../x" did not
  // land in the inbox or beside it.
  EXPECT_EQ(folder_tree("."), std::vector<std::string>{"temp"});
  EXPECT_EQ(log_.take().back(), "processAccessoryPrescriptionBundleInstall, failed to unzip: ./temp/bundle.tar.gz");
}

TEST_F(CultoraImportSubscriberTest, ABundleWhosePathHasAQuoteAndABlankImportsLikeAnyOther) {
  // Each member given after the archive goes into "rx/" under its own name.
  const std::string script =
      "import os, sys, tarfile\n"
      "with tarfile.open(sys.argv[1], 'w:gz') as t:\n"
      "    for name in sys.argv[2:]:\n"
      "        t.add(name, arcname='rx/' + os.path.basename(name))\n";
  TempDir members;
  // Handed to python as separate arguments, so the quote and blanks need no escaping here. The
  // name must match path below, which is the one delivered.
  std::vector<std::string> argv{"python3", "-c", script, "./temp/it's a bundle.tar.gz"};
  for (const auto& [extension, bytes] : companion_delivery_test::one_square_shapefile()) {
    write_file_text(members.file("a" + extension), bytes);
    argv.push_back(members.file("a" + extension));
  }
  // Unlike the readme in the zip test, an .xml file in a bundle is expected to reach the import
  // folder.
  write_file_text(members.file("a.xml"), "a");
  argv.push_back(members.file("a.xml"));
  const std::string path = "./temp/it's a bundle.tar.gz";
  ASSERT_EQ(run_command(argv), 0);
  deliver("processAccessoryPrescriptionBundleInstall", path);
  EXPECT_EQ(folder_tree("mapping"), (std::vector<std::string>{"a.dbf", "a.shp", "a.shx", "a.xml"}));
  EXPECT_TRUE(inbox().empty());
}

TEST_F(CultoraImportSubscriberTest, APrescriptionUpdateIsImportedAsATerravoPackageAndTiedToItsField) {
  ASSERT_TRUE(register_safe_xml_input());
  // Client, farm and name repeat the store's one field exactly, which is what lets the import tie
  // the map to it.
  vtlml_fixture::Field north;
  north.client = "Client";
  north.farm = "Farm";
  north.name = "North 40";
  fs::create_directory("pack");
  write_file_text("pack/north.xml", vtlml_fixture::current_layout(north));
  // Packs the map into the inbox file in the same format the handler unpacks. The folder "pack"
  // must not show up in the imported name.
  ASSERT_TRUE(veltrin::mapping::ConfigPackage("temp/update.bin", 65536, {}).add_file("pack/north.xml"));
  deliver("processAccessoryRxUpdate", "./temp/update.bin");
  EXPECT_EQ(read_file_text("mapping/north.xml"), vtlml_fixture::current_layout(north));
  EXPECT_EQ(stored_prescription(), "M/north.xml");
  EXPECT_TRUE(take_popup_texts().empty());
  EXPECT_TRUE(inbox().empty());

  // The second delivery reuses the path with bytes that are no package. The operator is told, the
  // file is still deleted and the map imported before stays in place.
  write_file_text("temp/update.bin", "terravo bytes");
  deliver("processAccessoryRxUpdate", "./temp/update.bin");
  EXPECT_EQ(take_popup_texts(),
            std::vector<std::string>{"Variable Rate Map or Boundary files were copied but some prescriptions could "
                                     "not be associated with fields."});
  EXPECT_TRUE(inbox().empty());
  EXPECT_EQ(folder_tree("mapping"), std::vector<std::string>{"north.xml"});
}

TEST_F(CultoraImportSubscriberTest, AConfigurationZipLoadsItsFirstEntryAndShowsTheManagersText) {
  write_zip("temp/config.zip", {{"config.txt", "[Planter]\nrows=16\n"}});
  deliver("processAccessoryConfigFileImport planting", "./temp/config.zip");
  EXPECT_EQ(links_.loaded, std::vector<std::string>{"[Planter]\nrows=16\n"});
  // The popup repeats the message the links gave back, word for word.
  EXPECT_EQ(take_popup_texts(), std::vector<std::string>{"Successfully loaded the configuration file."});
  EXPECT_TRUE(inbox().empty());

  // The recorder only ever adds, so the first load has to be cleared before checking that an empty
  // entry loads nothing. That case shows no popup either.
  links_.loaded.clear();
  write_zip("temp/config.zip", {{"empty.txt", ""}});
  deliver("processAccessoryConfigFileImport crop", "./temp/config.zip");
  EXPECT_TRUE(links_.loaded.empty());
  EXPECT_TRUE(take_popup_texts().empty());
  EXPECT_TRUE(inbox().empty());
}

TEST_F(CultoraImportSubscriberTest, ASwathArchiveMergesWhileTheMapsAreClosedAndTellsTheOperator) {
  const struct {
    bool merged;
    const char* popup;
  } kCases[] = {{true, "Swath Coverage Map Merge Successful"}, {false, "Swath Coverage Map Merge Failed"}};
  for (const auto& merge_case : kCases) {
    SCOPED_TRACE(merge_case.popup);
    reader_.calls.clear();
    reader_.answer = merge_case.merged;
    // The recording reader puts the archive's content into its call text, so "swath" here becomes
    // "import swath" below and proves that the delivered bytes reached it.
    write_file_text("temp/swath.zip", "swath");
    deliver("processAccessorySwathCoverageFileImport", "./temp/swath.zip");
    EXPECT_EQ(reader_.calls,
              std::vector<std::string>{"import swath into ./data/" + std::string(kFieldUuid) + " via work"});
    // READY has to follow BUSY after a failed merge too; otherwise the swath maps would stay
    // closed.
    EXPECT_EQ(take_mapping_control_types(),
              (std::vector<int32_t>{MAPPING_CONTROL_IN_SWATH_MAPS_BUSY, MAPPING_CONTROL_IN_SWATH_MAPS_READY}));
    EXPECT_EQ(take_popup_texts(), std::vector<std::string>{merge_case.popup});
    EXPECT_TRUE(inbox().empty());
  }
}

TEST_F(CultoraImportSubscriberTest, TheExportRequestIsAlwaysAnswered) {
  // Fixes the serial number expected in the answer. The source is shared by the whole program, so
  // it is taken away again at the end and later tests do not inherit it.
  ThreadComm::set_system_info_source([] {
    ThreadComm::SystemInfo info;
    info.serial_number = 1234567;
    return info;
  });
  PublishedEvents<mfi::event::SendDataEvent, SentPacket> sent("import-test");
  const std::string folder = "./data/" + std::string(kFieldUuid);
  const std::string archive = folder + "/PlantingSwathCoverageExport.zip";
  // The case without a field must stay last: select_no_field clears the selection and nothing in
  // the loop restores it.
  const struct {
    const char* what;
    bool field;
    bool exported;
    const char* popup;
  } kCases[] = {
      {"exported", true, true, "Swath Coverage Map Export Successful"},
      {"export failed", true, false, "Swath Coverage Map Export Failed"},
      {"no active field", false, false, nullptr},
  };
  for (const auto& export_case : kCases) {
    SCOPED_TRACE(export_case.what);
    // Removes the archive of the round before, so a file in the answer can only come from this
    // round. On the first round there is nothing to remove, and that is no error.
    fs::remove(archive);
    if (!export_case.field) select_no_field();
    reader_.answer = export_case.exported;
    ev::AccessorySyncExportSwathCoverageMapRequestEvent request;
    subscriber_.processSwathCoverageExport(&request);

    const std::vector<std::shared_ptr<ProtocolPacket>> packets = sent.take();
    // One answer is due in all three cases. The ASSERT also guards the access to packets[0] below.
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(packets[0]->getType()), 0xFEA5700Eu);
    accessorysync::protobuf::ASFieldFile answer;
    ASSERT_TRUE(protobuf::utils::ProtobufUtils::parseFromBuffer(packets[0]->payload(), answer));
    EXPECT_EQ(answer.serial_number(), 1234567u);
    EXPECT_EQ(answer.field_uuid(), export_case.field ? kFieldUuid : "");
    // A failed export and a missing field are both answered with an empty file list; only the
    // missing field also leaves the field's id empty.
    ASSERT_EQ(answer.file_size(), export_case.exported ? 1 : 0);
    if (export_case.exported) {
      EXPECT_EQ(answer.file(0).source_path(), archive);
      // The time is given in microseconds but holds whole seconds, so it divides by 1,000,000.
      // Zero would pass that check as well, hence the next one.
      EXPECT_EQ(answer.file(0).source_modified_date_usec() % 1'000'000, 0);
      EXPECT_GT(answer.file(0).source_modified_date_usec(), 0);
    }
    const std::vector<std::string> popups = take_popup_texts();
    EXPECT_EQ(popups, export_case.popup ? std::vector<std::string>{export_case.popup} : std::vector<std::string>{});
    // An export closes and reopens the maps, two packets, even when it fails. Without a field
    // there is nothing to export and the maps are left alone.
    EXPECT_EQ(take_mapping_control_types().size(), export_case.field ? 2u : 0u);
  }
  ThreadComm::set_system_info_source(nullptr);
}

TEST_F(CultoraImportSubscriberTest, TheSyncsEndResetsTheUnarchivedDataCounterAlone) {
  ev::AccessorySyncCompleteEvent complete;
  subscriber_.processSyncComplete(&complete);
  void* packet = ThreadComm::data_proc_in_pop();
  ASSERT_NE(packet, nullptr);
  // The type at the start of the packet is checked before the cast below, which is valid only for
  // a system command.
  ASSERT_EQ(*static_cast<int32_t*>(packet), PROC_CMD_SYSTEM_COMMAND);
  // A reference into the packet, so all checks on it have to come before the packet is released.
  const protobuf::SystemCommand& command = static_cast<SystemCommandPacket*>(packet)->command;
  ASSERT_EQ(command.reset_counter_size(), 1);
  EXPECT_EQ(command.reset_counter(0), protobuf::SystemCommand::UNARCHIVED_DATA_COUNTER);
  // The command must carry the counter reset alone; a system mode sent along would change more
  // than the sync's end calls for.
  EXPECT_FALSE(command.has_system_mode());
  release_data_proc_packet(packet);
  // An empty inbox afterwards shows that exactly one packet was posted.
  EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);
}

}  // namespace
}  // namespace veltrin::subscriber
