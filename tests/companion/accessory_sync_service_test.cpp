// The accessory sync service against a recording delegate: what each of
// its six events sends and hands on, the greeting's pause, requests refused
// when they were decoded, and its subscriptions for its lifetime.
#include "companion/accessory_sync_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "companion/accessory_sync_events.h"
#include "companion/accessory_sync_field_push_event.h"
#include "companion/sent_to_companion.h"
#include "companion/session_events.h"
#include "event/event_bus.h"
#include "support/clean_bus.h"
#include "support/named_log_capture.h"
#include "util/byte_buffer.h"

namespace companion_test {
namespace {

namespace as = veltrin::accessorysync::protobuf;
namespace sync_event = veltrin::accessorysync::event;
using veltrin::accessorysync::AccessorySyncService;

// Records the calls, with the messages sent before each one. A call is noted
// last, so a test that waited for it also sees what it stored.
class RecordingDelegate : public veltrin::accessorysync::AccessorySyncServiceDelegate {
 public:
  // The serial number 41 is a mark: finding it in a sent message shows that the message came from
  // this delegate.
  as::ASConfig getASConfig() override {
    note("getASConfig");
    as::ASConfig config;
    config.set_serial_number(41);
    return config;
  }
  as::ASInfo getASInfo() override {
    note("getASInfo");
    as::ASInfo info;
    info.set_serial_number(41);
    info.set_version("2017.1.3");
    // Differs from the 6 that the greeting must carry, so a service that passed the delegate's
    // version on would be noticed.
    info.set_as_version(2);
    return info;
  }
  // The answer repeats the uuid of the request, which lets a test follow one request through the
  // delegate to the message that is sent.
  as::ASFieldFile getASFieldFileForField(const as::ASFieldRequest& request) override {
    requests.push_back(request);
    note("getASFieldFileForField");
    as::ASFieldFile answer;
    answer.set_field_uuid(request.field().uuid());
    return answer;
  }
  void setASConfig(const as::ASConfig& config) override {
    configs.push_back(config);
    note("setASConfig");
  }
  void setASInfo(const as::ASInfo& info) override {
    infos.push_back(info);
    note("setASInfo");
  }
  void sessionOpened() override { note("sessionOpened"); }

  // Empties the list as it reads it, so each call reports just what came since the last one.
  std::vector<std::string> take_calls() {
    std::lock_guard<std::mutex> hold(mutex_);
    return std::exchange(calls_, {});
  }
  // Returns true once at least n calls are listed, at once if they already are, and false after
  // ten seconds. The condition is tested under the lock, so a call noted before the wait began is
  // not missed.
  bool wait_for_calls(std::size_t n) {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return calls_.size() >= n; });
  }

  // The mutex guards calls_ and not these three lists. When the service runs on another thread,
  // read them only after the matching call has been seen in the list.
  std::vector<as::ASFieldRequest> requests;
  std::vector<as::ASConfig> configs;
  std::vector<as::ASInfo> infos;
  // Set by the test: called at each call, for what happened before it.
  std::function<void(const std::string&)> on_call;

 private:
  // The hook runs before the lock is taken and before the call is listed. It may therefore use
  // take_calls itself, which would otherwise deadlock on the mutex, and it sees the state from
  // before the call.
  void note(const std::string& call) {
    if (on_call) on_call(call);
    std::lock_guard<std::mutex> hold(mutex_);
    calls_.push_back(call);
    changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> calls_;
};

// The event a paired session's frame makes.
template <typename E>
std::shared_ptr<E> received(const std::string& bytes) {
  auto event = std::make_shared<E>();
  ByteBuffer payload(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // The bytes are decoded and checked here, so the event already knows whether it is accepted when
  // a handler gets it.
  event->deserialize(payload);
  return event;
}

class AccessorySyncServiceTest : public BusTest {
 protected:
  // The shared pointer is built from an empty one and the address of the member, so it counts no
  // owners and deletes nothing. The service must be gone before the fixture is, which holds as the
  // tests keep it in a local variable.
  std::shared_ptr<AccessorySyncService> makeService() {
    // The fixture owns the delegate.
    const std::shared_ptr<RecordingDelegate> delegate(std::shared_ptr<void>(), &delegate_);
    // Takes the place of a real sleep: the wanted time is noted and the test goes on at once.
    // Counting what was sent also empties the record, so a later take holds only the messages sent
    // after the pause.
    return std::make_shared<AccessorySyncService>(delegate, [this](std::chrono::milliseconds time) {
      pauses_.push_back(time);
      sent_before_pause_ = sent_.take().size();
    });
  }

  RecordingDelegate delegate_;
  SentToCompanion sent_{"sync-test-sent"};
  std::vector<std::chrono::milliseconds> pauses_;
  std::size_t sent_before_pause_ = 0;
};

// Checks one order of four steps: the pause, the question for the info, the greeting on the bus,
// then sessionOpened.
TEST_F(AccessorySyncServiceTest, ASessionIsGreetedAfterASecondWithVersion6BeforeTheDelegateGoesOn) {
  auto service = makeService();
  std::size_t sent_before_opened = 0;
  delegate_.on_call = [&](const std::string& call) {
    // The pause has already emptied the record, so this counts just the messages between the pause
    // and this call.
    if (call == "sessionOpened") sent_before_opened = sent_.take().size();
  };
  // No event is given, so the handler has to work without reading one.
  service->processSessionOpen(nullptr);
  EXPECT_EQ(pauses_, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000)}));
  // Zero is also the starting value. The recorded pause above is what proves that the count was
  // really taken.
  EXPECT_EQ(sent_before_pause_, 0u);
  EXPECT_EQ(delegate_.take_calls(), (std::vector<std::string>{"getASInfo", "sessionOpened"}));
  // The greeting was on the bus before sessionOpened ran.
  EXPECT_EQ(sent_before_opened, 1u);
}

TEST_F(AccessorySyncServiceTest, TheGreetingIsTheDelegatesInfoWithVersion6) {
  auto service = makeService();
  service->processSessionOpen(nullptr);
  const std::vector<Sent> sent = sent_.take();
  ASSERT_EQ(ids_of(sent), std::vector<uint32_t>{0xFEA57001});
  const as::ASInfo info = sent[0].as<as::ASInfo>();
  // The delegate said 2. The service sets the version itself and leaves the serial number and the
  // program version as the delegate gave them.
  EXPECT_EQ(info.as_version(), 6u);
  EXPECT_EQ(info.serial_number(), 41u);
  EXPECT_EQ(info.version(), "2017.1.3");
}

// Calls the handlers directly, without start() or the bus. All four requests reach the delegate,
// but just two of them have an answer to send.
TEST_F(AccessorySyncServiceTest, EachRequestSendsItsAnswerOrNothing) {
  auto service = makeService();
  const std::string uuid = "5F2C8D1E-0A4B-4C6D-9E8F-001122334455";

  service->processSyncStart(nullptr);
  as::ASFieldRequest request;
  request.mutable_field()->set_uuid(uuid);
  request.set_season_start(5);
  service->processSyncFieldFilesRequest(
      received<sync_event::AccessorySyncFieldFilesRequestEvent>(request.SerializeAsString()).get());
  as::ASConfig list;
  list.mutable_cff_config()->add_client()->set_name("Client");
  service->processSyncFieldList(received<sync_event::AccessorySyncFieldListEvent>(list.SerializeAsString()).get());
  as::ASInfo name;
  name.set_username("grower");
  service->processSyncUpdateUsername(
      received<sync_event::AccessorySyncUpdateUsernameEvent>(name.SerializeAsString()).get());

  const std::vector<Sent> sent = sent_.take();
  // The sync start is answered with the configuration and the files request with the file list.
  // The field list and the user name are only handed on.
  EXPECT_EQ(ids_of(sent), (std::vector<uint32_t>{0xFEA57003, 0xFEA57006}));
  EXPECT_EQ(sent[0].as<as::ASConfig>().serial_number(), 41u);
  EXPECT_EQ(sent[1].as<as::ASFieldFile>().field_uuid(), uuid);
  EXPECT_EQ(delegate_.take_calls(),
            (std::vector<std::string>{"getASConfig", "getASFieldFileForField", "setASConfig", "setASInfo"}));
  ASSERT_EQ(delegate_.requests.size(), 1u);
  EXPECT_EQ(delegate_.requests[0].season_start(), 5);
  ASSERT_EQ(delegate_.configs.size(), 1u);
  EXPECT_EQ(delegate_.configs[0].cff_config().client(0).name(), "Client");
  ASSERT_EQ(delegate_.infos.size(), 1u);
  EXPECT_EQ(delegate_.infos[0].username(), "grower");
}

// Two of the requests decode but hold a path, and the third does not decode at all. The service
// treats both kinds alike: no call, no message and one log line for each request.
TEST_F(AccessorySyncServiceTest, RefusedRequestsReachNeitherTheDelegateNorTheCompanion) {
  NamedLogCapture log(AccessorySyncService::kLoggerName, 3);
  auto service = makeService();
  as::ASFieldRequest request;
  request.mutable_field()->set_uuid("../../etc");
  service->processSyncFieldFilesRequest(
      received<sync_event::AccessorySyncFieldFilesRequestEvent>(request.SerializeAsString()).get());
  // The second byte announces five bytes and one follows, so this list is refused as damaged and
  // not for its content.
  service->processSyncFieldList(received<sync_event::AccessorySyncFieldListEvent>("\x1a\x05\x0a").get());
  as::ASInfo name;
  name.set_username("a/b");
  service->processSyncUpdateUsername(
      received<sync_event::AccessorySyncUpdateUsernameEvent>(name.SerializeAsString()).get());
  EXPECT_TRUE(sent_.take().empty());
  EXPECT_TRUE(delegate_.take_calls().empty());
  EXPECT_EQ(log.take().size(), 3u);
}

// A push comes from the display's own side, so it goes straight to the companion without a call to
// the delegate.
TEST_F(AccessorySyncServiceTest, AFieldPushIsSentAsItIsWithItsCountLogged) {
  NamedLogCapture log(AccessorySyncService::kLoggerName, 6);
  auto service = makeService();
  sync_event::AccessorySyncFieldPushEvent empty;
  // A push without fields is sent too. It still holds its empty client and farm, and the log gives
  // the count as 0.
  service->processSyncFieldPush(&empty);
  sync_event::AccessorySyncFieldPushEvent two;
  veltrin::protobuf::FieldConfig field;
  field.set_uuid("A");
  two.addField(field);
  field.set_uuid("B");
  two.addField(field);
  service->processSyncFieldPush(&two);
  const std::vector<Sent> sent = sent_.take();
  ASSERT_EQ(ids_of(sent), (std::vector<uint32_t>{0xFEA57011, 0xFEA57011}));
  // Comparing the raw bytes shows that the service adds nothing to the pushed message, such as a
  // serial number.
  EXPECT_EQ(sent[0].bytes, empty.pushed().SerializeAsString());
  EXPECT_EQ(sent[1].bytes, two.pushed().SerializeAsString());
  EXPECT_EQ(log.take(), (std::vector<std::string>{"processSyncFieldPush, fields_count:0",
                                                  "processSyncFieldPush, fields_count:2"}));
  EXPECT_TRUE(delegate_.take_calls().empty());
}

TEST_F(AccessorySyncServiceTest, StartedItAnswersTheBusEventsOnItsDispatcher) {
  auto service = makeService();
  // Until this call the service is not subscribed; the other tests do without it because they call
  // the handlers themselves.
  service->start();
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  bus.publish(std::make_shared<sync_event::AccessorySyncStartEvent>());
  bus.publish(std::make_shared<veltrin::mfi::event::SessionOpenEvent>());
  as::ASInfo name;
  name.set_username("grower");
  bus.publish(received<sync_event::AccessorySyncUpdateUsernameEvent>(name.SerializeAsString()));
  // The handlers run on another thread, so the list may still be short right after publishing.
  // Three events make four calls, since opening a session makes two.
  ASSERT_TRUE(delegate_.wait_for_calls(4));
  // One at a time, in publication order.
  EXPECT_EQ(delegate_.take_calls(), (std::vector<std::string>{"getASConfig", "getASInfo", "sessionOpened", "setASInfo"}));
  // Destroyed, it leaves no subscription behind (the clean bus checks).
  service.reset();
}

}  // namespace
}  // namespace companion_test
