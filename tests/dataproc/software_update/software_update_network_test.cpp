// The network source of the software update: how a start chooses it, the
// download's readings, its failures, a network without a transfer service,
// and the worker stopped at shut-down.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dataproc/software_update/software_update.h"
#include "dataproc/software_update/software_update_link.h"
#include "dataproc/software_update/software_update_shared.h"
#include "dataproc/software_update/update_network.h"
#include "network/network_machine.h"
#include "network/network_state.h"
#include "network/scripted_network.h"
#include "scripted_update_network.h"
#include "software_update_fixture.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

// Adds servers and a network to the fixture of the drive tests. Each test begins with both servers
// set and the production one chosen, then installs a scripted network of its own, which lives only
// as long as the test body.
class SoftwareUpdateNetworkTest : public SoftwareUpdateTest {
 public:
  static constexpr char kServer[] = "https://updates.example/orvane";
  static constexpr char kDevelopmentServer[] = "https://development.example/orvane";

  void SetUp() override {
    SoftwareUpdateTest::SetUp();
    set_servers(kServer, kDevelopmentServer, false);
  }
  void TearDown() override {
    // The test body's network is already destroyed here, so the pointer to it is dropped before
    // the base class cleans up.
    set_update_network(nullptr);
    SoftwareUpdateTest::TearDown();
  }

  static void set_servers(const std::string& production, const std::string& development, bool use_development) {
    // The display configuration is shared by the process. All three settings change under one hold
    // of its mutex, so a reader that takes the mutex sees either the old set or the new one, not a
    // mixture.
    std::lock_guard lock(display_config_mutex);
    display_config.software_update_server = production;
    display_config.software_update_development_server = development;
    display_config.software_update_use_development_server = use_development ? 1 : 0;
  }

  // The key of the image's script in the scripted network. It must equal the address the update
  // asks for, which is the server, a slash and the file name; the signature's key is the same with
  // ".sig" added.
  static std::string image_address() { return std::string(kServer) + "/" + kImageName; }

  // The served image and its signature file, as the server would hold them.
  ScriptedUpdateNetwork::Download served_image() {
    // The image is written to disk as well as returned, because served_signature signs the file
    // served.img. So this has to run before served_signature in each test that serves both.
    write_tar_image("served.img", kSignedMember, kSignedMemberBytes);
    // A single reading that already says downloaded, so the transfer is over at the first look
    // unless a test replaces the readings.
    return {{{NETWORK_STATE_DOWNLOADED, 100, ""}}, read_file_text("served.img")};
  }
  // The check line is the caller's choice, so a test can serve a signature that is right for the
  // image and the key while its line names a wrong digest.
  ScriptedUpdateNetwork::Download served_signature(const std::string& check_line) {
    return {{{NETWORK_STATE_DOWNLOADED, 100, ""}}, signer_.signature_file_text("served.img", check_line)};
  }
  ScriptedUpdateNetwork::Download served_signature() {
    return served_signature(check_line_for(kSignedMember, kSignedMemberBytes));
  }

  // Starts the update of kImageName over a network without a script for
  // it, so that its download never ends, and returns once the worker waits.
  static void start_endless_download(ScriptedUpdateNetwork& network) {
    set_update_network(&network);
    ASSERT_TRUE(start_update_of(kImageName));
    // The worker runs on its own thread. Its first wait comes after it has asked for the download,
    // so callers can rely on the downloading phase and on a transfer that can be aborted.
    network.wait_for_first_wait();
  }

  // A failed update must leave neither an image in place nor one of the two temporary files, the
  // image's and the signature's.
  static void expect_nothing_left() {
    EXPECT_FALSE(exists(kUpdateImagePath));
    EXPECT_FALSE(exists(kUpdateTemporaryPath));
    EXPECT_FALSE(exists(kUpdateSignatureTemporaryPath));
  }
};

TEST_F(SoftwareUpdateNetworkTest, AStartTakesTheDriveWhenItHoldsTheImageElseTheChosenReachableServer) {
  struct Case {
    const char* what;
    const char* on_drive;  // "image", "link off the drive" or ""
    const char* production;
    const char* development;
    bool use_development;
    bool reachable;
    int source;  // -1: refused
    const char* address;
  };
  // The drive comes first, then the one chosen server. An empty address of the chosen server
  // refuses the start even if the other server is set: neither row of that kind falls back,
  // whichever server is the missing one.
  const Case cases[] = {
      {"image on the drive", "image", kServer, kDevelopmentServer, false, true, kUpdateFromUsb, ""},
      {"production server", "", kServer, kDevelopmentServer, false, true, kUpdateFromNetwork, kServer},
      {"development server", "", kServer, kDevelopmentServer, true, true, kUpdateFromNetwork, kDevelopmentServer},
      {"development chosen but not set", "", kServer, "", true, true, -1, ""},
      {"no server set", "", "", kDevelopmentServer, false, true, -1, ""},
      {"network not reachable", "", kServer, kDevelopmentServer, false, false, -1, ""},
      {"link off the drive, no server", "link off the drive", "", "", false, true, -1, ""},
  };
  // With this option at 1 a start is refused as on the desktop, before a source would matter.
  ScopedOption embedded(opt::x86, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_software_update();
    ScriptedUpdateNetwork network;
    // The network refuses the download, so a worker that was started ends by itself after one
    // request and the list of calls stays short and fixed.
    network.starts = false;
    network.reachable = c.reachable;
    set_update_network(&network);
    set_servers(c.production, c.development, c.use_development);
    const std::string on_drive = c.on_drive;
    if (on_drive == "image") put_signed_image(kImageName, check_line_for(kSignedMember, kSignedMemberBytes));
    if (on_drive == "link off the drive") {
      write_file_text("outside.img", "x");
      // The target is relative to the link's own folder, so it leads from usb/ back to
      // outside.img, a file that does exist. The start must still refuse it: an image counts as on
      // the drive only if it is really there. With no server set there is no other source that
      // could hide a wrong choice.
      ASSERT_EQ(symlink("../outside.img", (std::string("usb/") + kImageName).c_str()), 0);
    }
    UpdateImage entry;
    ASSERT_TRUE(parse_update_image_name(kImageName, &entry));
    std::string message;
    const bool started = start_software_update(entry, &message);
    EXPECT_EQ(started, c.source != -1);
    // The worker may already be running or done when this is read, so for a started update only
    // the fields that the start itself decides are checked, not the phase.
    SoftwareUpdateState state = software_update_state();
    if (!started) {
      EXPECT_EQ(message, "Update file does not exist.");
      EXPECT_EQ(state.phase, kUpdatePhaseIdle);
    } else {
      EXPECT_EQ(state.source, c.source);
      EXPECT_EQ(state.development_server, c.use_development);
    }
    // The calls are compared only after this, because the expected list ends with the worker's own
    // "lock 0", which may not have come yet when the start returns.
    reset_software_update();
    set_update_network(nullptr);
    // An update from the network locks it, asks once for the image at the chosen server and
    // unlocks it. One from the drive, or a refused one, leaves the list empty; asking whether the
    // network is reachable is not recorded as a call.
    const std::vector<std::string> expected_calls =
        c.source == kUpdateFromNetwork ? std::vector<std::string>{"lock 1",
                                                                  std::string("download ") + c.address + "/" +
                                                                      kImageName + " -> " + kUpdateTemporaryPath,
                                                                  "lock 0"}
                                       : std::vector<std::string>{};
    EXPECT_EQ(network.calls(), expected_calls);
    // The next case must find a drive without this image, or it would take the drive as its
    // source. Files that a case did not create are simply not there to remove.
    g_remove((std::string("usb/") + kImageName).c_str());
    g_remove((std::string("usb/") + kImageName + ".sig").c_str());
    g_remove("outside.img");
  }
}

TEST_F(SoftwareUpdateNetworkTest, ADownloadedSignedImageIsPutInPlaceWithTheProgressOfEachReading) {
  ScriptedUpdateNetwork::Download image = served_image();
  // Idle at the first reading does not end the download: the worker keeps polling until a reading
  // says downloaded. The bytes stay those of served_image.
  image.readings = {
      {NETWORK_STATE_CONNECTED_IDLE, 0, ""}, {NETWORK_STATE_DOWNLOADING, 40, ""}, {NETWORK_STATE_DOWNLOADED, 100, ""}};
  ScriptedUpdateNetwork network;
  network.served(image_address()) = image;
  network.served(image_address() + ".sig") = served_signature();
  set_update_network(&network);
  opt::d_software_update = 1;
  // Drops what was logged before the update.
  take_log_lines();
  const SoftwareUpdateState state = run_update_of(kImageName);
  EXPECT_EQ(state.phase, kUpdatePhaseInPlace);
  EXPECT_EQ(state.message, "");
  EXPECT_EQ(state.progress, 100);
  EXPECT_EQ(read_file_text(kUpdateImagePath), image.bytes);
  EXPECT_FALSE(exists(kUpdateTemporaryPath));
  EXPECT_FALSE(exists(kUpdateSignatureTemporaryPath));
  // One lock spans both transfers, and the signature is fetched after the image, each into its own
  // temporary file.
  EXPECT_EQ(
      network.calls(),
      (std::vector<std::string>{"lock 1", "download " + image_address() + " -> " + kUpdateTemporaryPath,
                                "download " + image_address() + ".sig -> " + kUpdateSignatureTemporaryPath, "lock 0"}));
  const std::vector<std::string> lines = take_log_line_texts();
  const std::string executing =
      std::string("SoftwareUpdate: Software update thread: Executing software update ") + kImageName + " from network";
  // The image has three readings, so two "downloading" lines come before its "after downloading".
  // The signature's only reading is the final one, so its download logs no line in between.
  const std::vector<std::string> expected = {
      executing,
      "SoftwareUpdate: lock network",
      "SoftwareUpdate: start download",
      "SoftwareUpdate: downloading, state = 2, progress = 0",
      "SoftwareUpdate: downloading, state = 4, progress = 40",
      "SoftwareUpdate: after downloading, state = 6, progress = 100",
      "SoftwareUpdate: start download",
      "SoftwareUpdate: after downloading, state = 6, progress = 100",
      "SoftwareUpdate: Software update thread exit",
      "SoftwareUpdate: Software update thread exiting",
  };
  // Lines logged before the worker begins are skipped. If the first line is missing, the range is
  // empty and the comparison fails.
  EXPECT_EQ(std::vector<std::string>(std::find(lines.begin(), lines.end(), executing), lines.end()), expected);
}

TEST_F(SoftwareUpdateNetworkTest, AFailedDownloadOrItsSignatureEndsInTheFailedPhaseWithItsMessage) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get the fixture and the network
    // as arguments.
    void (*prepare)(SoftwareUpdateNetworkTest& test, ScriptedUpdateNetwork& network);
    const char* message;
    // Whether the worker got the network's lock and so must give it back at the end.
    bool locked;
  };
  const Case cases[] = {
      {"network busy", [](auto&, ScriptedUpdateNetwork& network) { network.lock_free = false; }, "Network busy.",
       false},
      {"download refused", [](auto&, ScriptedUpdateNetwork& network) { network.starts = false; },
       "Failed to start download.", true},
      {"transfer error",
       [](auto&, ScriptedUpdateNetwork& network) {
         // The text of the failing reading is put behind "Download error:  ". A lost route carries
         // no text, so in the next case the message ends after the two spaces.
         network.served(image_address()).readings = {{NETWORK_STATE_DOWNLOADING, 30, ""},
                                                     {NETWORK_STATE_ERROR_TRANSFER, 30, "connection reset"}};
       },
       "Download error:  connection reset", true},
      {"route lost",
       [](auto&, ScriptedUpdateNetwork& network) {
         network.served(image_address()).readings = {{NETWORK_STATE_DISCONNECTED, 0, ""}};
       },
       "Download error:  ", true},
      {"no signature on the server",
       [](auto&, ScriptedUpdateNetwork& network) {
         // If the signature cannot be fetched, the image counts as not signed; the transfer's own
         // error text is not shown.
         network.served(image_address() + ".sig") = {{{NETWORK_STATE_ERROR_TRANSFER, 0, "not found"}}, ""};
       },
       kNotSigned, true},
      {"signature of another key",
       [](auto&, ScriptedUpdateNetwork& network) {
         // Well formed and made for the same image and check line; only the key differs from the
         // one the update trusts.
         const UpdateImageSigner other;
         network.served(image_address() + ".sig").bytes =
             other.signature_file_text("served.img", check_line_for(kSignedMember, kSignedMemberBytes));
       },
       kNotSigned, true},
      {"damaged signature file",
       [](auto&, ScriptedUpdateNetwork& network) {
         network.served(image_address() + ".sig").bytes = std::string(600, 'f');
       },
       kNotSigned, true},
      {"member digest differs",
       [](SoftwareUpdateNetworkTest& test, ScriptedUpdateNetwork& network) {
         // Image and line are properly signed here, so the signature check passes and the later
         // digest check has to catch the difference. That is why the message is another one.
         network.served(image_address() + ".sig") = test.served_signature(check_line_for(kSignedMember, "other"));
       },
       "The update image is damaged.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_software_update();
    ScriptedUpdateNetwork network;
    // Each case starts from a pair that would succeed, and prepare spoils one thing in it, so the
    // failure can come from that alone.
    network.served(image_address()) = served_image();
    network.served(image_address() + ".sig") = served_signature();
    c.prepare(*this, network);
    set_update_network(&network);
    const SoftwareUpdateState state = run_update_of(kImageName);
    set_update_network(nullptr);
    EXPECT_TRUE(state.done);
    EXPECT_EQ(state.phase, kUpdatePhaseFailed);
    EXPECT_EQ(state.message, c.message);
    expect_nothing_left();
    const std::vector<std::string> calls = network.calls();
    // front and back need at least one call.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "lock 1");
    // With a busy network the attempt "lock 1" is also the last call: a worker that did not get
    // the lock must not release it, since someone else holds it.
    EXPECT_EQ(calls.back() == "lock 0", c.locked);
  }
}

// The process's own state machine, turned once per wait: with no transfer
// service, every download ends in its error state.
TEST_F(SoftwareUpdateNetworkTest, WithoutATransferServiceADownloadEndsInItsErrorState) {
  class MachineUpdateNetwork : public UpdateNetwork {
   public:
    MachineUpdateNetwork() {
      // The route is set before the first turn, so the machine has already seen a usable network
      // when the update asks for it.
      system_.route_table = ScriptedNetwork::kEthernetRoutes;
      machine_.turn();
    }
    bool available() override { return network_route_up(system_); }
    bool lock(int lock) override { return machine_.lock(lock); }
    bool start_download(const std::string& source, const std::string& destination) override {
      return machine_.start_download(source, destination);
    }
    NetworkStatus status() override { return machine_.status(); }
    void abort() override { machine_.abort_transfer(); }
    // Turning the machine in place of sleeping lets the worker itself drive it: no second thread
    // and no real time are needed.
    void wait_poll_period() override { machine_.turn(); }

   private:
    // Declared before machine_, which is constructed with a reference to it; members are
    // initialised in the order of their declaration.
    ScriptedNetwork system_;
    NetworkMachine machine_{system_};
  };
  MachineUpdateNetwork network;
  set_update_network(&network);
  const SoftwareUpdateState state = run_update_of(kImageName);
  EXPECT_EQ(state.phase, kUpdatePhaseFailed);
  EXPECT_EQ(state.message, "Download error:  No transfer service is available.");
  expect_nothing_left();
  // The lock can be taken again only if the worker released it after the failure.
  EXPECT_TRUE(network.lock(1));  // given back
}

TEST_F(SoftwareUpdateNetworkTest, ShutDownStopsADownloadThatNeverEndsAndJoinsTheWorker) {
  ScriptedUpdateNetwork network;
  start_endless_download(network);
  EXPECT_EQ(software_update_state().phase, kUpdatePhaseDownloading);

  finish_software_update();
  const SoftwareUpdateState state = software_update_state();
  EXPECT_TRUE(state.done);  // the worker has ended
  EXPECT_EQ(state.phase, kUpdatePhaseFailed);
  {
    SoftwareUpdateShared& shared = software_update_shared();
    std::lock_guard lock(shared.mutex);
    EXPECT_EQ(shared.worker, nullptr);  // and was joined
  }
  const std::vector<std::string> calls = network.calls();
  // With "lock 0" as the last call and an "abort" in the list, the transfer was aborted before the
  // lock was given back.
  EXPECT_EQ(calls.back(), "lock 0");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "abort"), calls.end());
  expect_nothing_left();
  finish_software_update();  // nothing left to stop, and no one's transfer aborted
  EXPECT_EQ(network.calls(), calls);
}

TEST_F(SoftwareUpdateNetworkTest, WhileADownloadRunsTheListIsRefusedAndCancellingEndsItThroughTheLink) {
  ScriptedUpdateNetwork network;
  start_endless_download(network);
  RecordingUpdateLink link;
  // From here on the link does the joining that a cancel asks for. It is a local of this test, so
  // it is taken out again right after the cancel.
  set_software_update_link(&link);
  std::string message;
  std::vector<UpdateImage> list;
  // -2 says that no list could be made, unlike -1, which stands for an empty one.
  EXPECT_EQ(find_software_updates(&message, &list), -2);
  EXPECT_EQ(message, "Update process is already running.");

  cancel_software_update();
  set_software_update_link(nullptr);
  EXPECT_EQ(link.joined.size(), 1u);
  const SoftwareUpdateState state = software_update_state();
  EXPECT_TRUE(state.done);
  EXPECT_EQ(state.phase, kUpdatePhaseFailed);
  EXPECT_EQ(state.message, "Download canceled.");
  EXPECT_EQ(network.calls().back(), "lock 0");
  expect_nothing_left();
}
