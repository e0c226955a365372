// What the data processing thread does for field maps at its start and end:
// the initializer passes, the one compressor request, the unpacking of
// packed field maps, and the join of the job threads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dataproc/events/data_proc_events.h"
#include "dataproc/thread/body/data_proc_thread.h"
#include "event/event_bus.h"
#include "event/initializer.h"
#include "event/initializer_registry.h"
#include "io/lzip_file.h"
#include "options/options.h"
#include "support/clean_bus.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using veltrin::event::EventBus;
using veltrin::event::FieldMapCompressorInitEvent;

// Shared by the initializer, the bus subscriber and the test, which may run on different threads,
// so list is touched only under the mutex. The promise can be fulfilled once: a second compressor
// request would make set_value throw.
struct Calls {
  std::mutex mutex;
  std::vector<std::string> list;
  std::promise<void> compressor_requested;

  void add(const std::string &call) {
    std::lock_guard<std::mutex> lock(mutex);
    list.push_back(call);
  }
};

// Registers itself for as long as it lives, by plain pointer, so the destructor has to take it out
// before the object is gone.
class RecordingInitializer : public veltrin::event::Initializer {
public:
  explicit RecordingInitializer(Calls &calls) : calls_(calls) {
    veltrin::event::InitializerRegistry::instance().addInitializer(this);
  }
  ~RecordingInitializer() override {
    veltrin::event::InitializerRegistry::instance().removeInitializer(this);
  }
  void preInitialize() override { calls_.add("pre"); }
  void initialize() override { calls_.add("initialize"); }
  void postInitialize() override { calls_.add("post"); }
  void deinitialize() override { calls_.add("deinitialize"); }

private:
  Calls &calls_;
};

// The test takes the compressor's place on the bus and records its request. dir_ is declared
// before cwd_, so the folder exists before it becomes the working folder and is removed only after
// the old one is back.
class FieldMapServicesTest : public BusTest {
protected:
  void SetUp() override {
    EventBus::instance().subscribe<FieldMapCompressorInitEvent>(
        calls_,
        std::function<void(FieldMapCompressorInitEvent *)>(
            [this](FieldMapCompressorInitEvent *) {
              // The entry is written before the promise is fulfilled, so a test woken by the
              // future finds it in the list.
              calls_->add("compressor request");
              calls_->compressor_requested.set_value();
            }),
        "field_map_writer");
  }
  void TearDown() override {
    // The subscription was made with calls_ as its owner, and the same pointer removes it.
    EventBus::instance().unsubscribeAll(calls_.get());
  }

  std::shared_ptr<Calls> calls_ = std::make_shared<Calls>();
  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST_F(FieldMapServicesTest,
       InitializersRunBeforeTheOneCompressorRequestAndEndAtTheStop) {
  // Decompression is off, so this test concerns only the passes and the request.
  ScopedOption decompression(opt::enable_decompression, 0);
  // Has to exist before the services start, because the passes reach only initializers that are
  // already registered.
  RecordingInitializer initializer(*calls_);
  start_field_map_services();
  // Waiting here fixes the order: the request is in the list before the stop adds "deinitialize".
  calls_->compressor_requested.get_future().wait();
  stop_field_map_services();
  std::lock_guard<std::mutex> lock(calls_->mutex);
  EXPECT_EQ(calls_->list,
            (std::vector<std::string>{"pre", "initialize", "post",
                                      "compressor request", "deinitialize"}));
  // The initializer is still alive here, so it was the stop that emptied the registry and not the
  // destructor.
  EXPECT_EQ(veltrin::event::InitializerRegistry::instance().size(), 0u);
}

TEST_F(FieldMapServicesTest,
       WithDecompressionThePackedFieldMapsAreUnpackedByTheStop) {
  ScopedOption decompression(opt::enable_decompression, 1);
  // The path is relative and so lies in the temporary working folder.
  fs::create_directories("data/field");
  std::FILE *in = std::tmpfile();
  std::fputs("unpacked at the start", in);
  // The text was just written through this stream; going back to the start lets the compressor
  // read it from the first byte.
  std::rewind(in);
  std::FILE *out = std::fopen("data/field/field_map_1.dat.lz", "wb");
  LzFileCompress *handle = lzfile_compress_create();
  lzfile_compress_configure(handle, 2, 21);
  ASSERT_EQ(lzfile_compress_run(handle, lzfile_read_stream, in,
                                lzfile_write_stream, out, nullptr, nullptr),
            0);
  lzfile_compress_release(&handle);
  // Closing flushes the packed file to disk, which has to happen before the services look for it.
  std::fclose(out);
  std::fclose(in);

  start_field_map_services();
  calls_->compressor_requested.get_future().wait();
  // The pass runs on its own thread; a stop before it ended would cut it short.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // If the file never appears, the loop gives up after 20 seconds and the text comparison fails,
  // where an open-ended wait would hang.
  while (!fs::exists("data/field/field_map_1.dat") &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  stop_field_map_services();
  EXPECT_EQ(read_file_text("data/field/field_map_1.dat"),
            "unpacked at the start");
  // Unpacking leaves the packed file in place next to the new one.
  EXPECT_TRUE(fs::exists("data/field/field_map_1.dat.lz"));
}

} // namespace
