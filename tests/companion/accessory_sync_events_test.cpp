// The accessory sync requests and the session events as the event factory
// builds them from a paired session's frames: a request takes its message
// only when it decodes whole and names no path; the field push event
// gathers its fields in one farm.
#include "companion/accessory_sync_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "accessorysync.pb.h"
#include "companion/accessory_sync_field_push_event.h"
#include "companion/session_events.h"
#include "event/event_factory.h"
#include "util/byte_buffer.h"

namespace {

namespace as = veltrin::accessorysync::protobuf;
namespace sync_event = veltrin::accessorysync::event;
using veltrin::event::EventFactory;
using veltrin::event::EventObject;

// The length is passed with the bytes, so payloads that hold zero bytes reach the factory whole.
std::unique_ptr<EventObject> made(uint32_t id, const std::string& bytes) {
  ByteBuffer payload(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return EventFactory::instance().createEvent(id, payload);
}

// Gives null when the event is of another type, which lets a test try one type after another. The
// pointer is borrowed and valid only as long as the unique_ptr holds the event.
template <typename E>
const E* as_event(const std::unique_ptr<EventObject>& event) {
  return dynamic_cast<const E*>(event.get());
}

// Puts the uuid deep in the client, farm and field tree, so a refusal shows that the check goes
// down to the fields.
std::string field_list(const std::string& uuid) {
  as::ASConfig config;
  config.set_serial_number(7);
  auto* field = config.mutable_cff_config()->add_client()->add_farm()->add_field();
  field->set_name("North");
  field->set_uuid(uuid);
  return config.SerializeAsString();
}

std::string field_request(const std::string& uuid) {
  as::ASFieldRequest request;
  request.mutable_field()->set_uuid(uuid);
  request.set_season_start(10);
  request.set_season_end(20);
  return request.SerializeAsString();
}

std::string user_name(const std::string& name) {
  as::ASInfo info;
  info.set_username(name);
  return info.SerializeAsString();
}

// Cut by one byte: the last field no longer ends inside the bytes.
std::string cut(const std::string& bytes) { return bytes.substr(0, bytes.size() - 1); }

TEST(AccessorySyncEventsTest, ARequestTakesItsMessageOnlyWhenItDecodesWholeAndNamesNoPath) {
  const std::string uuid = "5F2C8D1E-0A4B-4C6D-9E8F-001122334455";
  struct Case {
    const char* what;
    uint32_t id;
    std::string bytes;
    bool accepted;
  };
  // Each request comes whole, with text that is a path, and damaged. The damaged user name
  // announces 0x7f, that is 127 bytes, while only the six of "grower" follow. An empty message is
  // whole in protobuf, with nothing set, and is therefore accepted.
  const Case cases[] = {
      {"field list", 0x60000013, field_list(uuid), true},
      {"field list, uuid leaving the folder", 0x60000013, field_list("../../etc"), false},
      {"field list, cut", 0x60000013, cut(field_list(uuid)), false},
      {"field files", 0x60000014, field_request(uuid), true},
      {"field files, uuid a path", 0x60000014, field_request("a/b"), false},
      {"field files, cut", 0x60000014, cut(field_request(uuid)), false},
      {"user name", 0x60000015, user_name("grower"), true},
      {"user name, a path", 0x60000015, user_name("../x"), false},
      {"user name, length past the end", 0x60000015, std::string("\x22\x7f", 2) + "grower", false},
      {"user name, empty message", 0x60000015, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<EventObject> event = made(c.id, c.bytes);
    // A refused request still becomes an event with its id. The refusal is found in accepted(),
    // not in a null pointer, so a handler has to ask for it.
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getId(), c.id);
    std::string kept;
    bool accepted = false;
    // The casts find out which request the factory built. An id mapped to an unrelated type falls
    // through to the failure at the end.
    if (const auto* list = as_event<sync_event::AccessorySyncFieldListEvent>(event)) {
      accepted = list->accepted();
      kept = list->message().SerializeAsString();
    } else if (const auto* files = as_event<sync_event::AccessorySyncFieldFilesRequestEvent>(event)) {
      accepted = files->accepted();
      kept = files->message().SerializeAsString();
    } else if (const auto* name = as_event<sync_event::AccessorySyncUpdateUsernameEvent>(event)) {
      accepted = name->accepted();
      kept = name->message().SerializeAsString();
    } else {
      FAIL() << "no request event";
    }
    EXPECT_EQ(accepted, c.accepted);
    // An accepted message serializes back to the bytes it came from. A refused one must serialize
    // to nothing: the part decoded before the error, or the message with the bad path, may not
    // stay in the event.
    EXPECT_EQ(kept, c.accepted ? c.bytes : std::string());
  }
}

TEST(AccessorySyncEventsTest, TheSyncStartAndTheSessionEventsAreMadeWhateverTheyCarry) {
  // Each 0xff byte says that another byte of the number follows, so these three never finish a
  // protobuf tag. These events must be made all the same, since their payload does not decide
  // anything.
  for (const std::string& bytes : {std::string(), std::string("\xff\xff\xff", 3)}) {
    // The event made here is a temporary that lives until the comparison is done, so the pointer
    // is compared and not kept.
    EXPECT_NE(as_event<sync_event::AccessorySyncStartEvent>(made(0x60000012, bytes)), nullptr);
    EXPECT_NE(as_event<veltrin::mfi::event::SessionOpenEvent>(made(0x60000010, bytes)), nullptr);
    EXPECT_NE(as_event<veltrin::mfi::event::SessionCloseEvent>(made(0x60000011, bytes)), nullptr);
  }
}

// The one client and its one farm exist from construction on, before a field is added. Each
// addField then appends to that farm, in call order.
TEST(AccessorySyncEventsTest, AFieldPushHoldsItsFieldsInOneFarmOfOneClient) {
  sync_event::AccessorySyncFieldPushEvent push;
  EXPECT_EQ(push.getId(), 0xFEA57011u);
  ASSERT_EQ(push.pushed().cff_config().client_size(), 1);
  ASSERT_EQ(push.pushed().cff_config().client(0).farm_size(), 1);
  EXPECT_EQ(push.pushed().cff_config().client(0).farm(0).field_size(), 0);
  veltrin::protobuf::FieldConfig field;
  field.set_name("North");
  push.addField(field);
  // The same object is changed and added again. The first entry must still read "North" below, so
  // addField has to copy what it is given.
  field.set_name("South");
  push.addField(field);
  const auto& farm = push.pushed().cff_config().client(0).farm(0);
  ASSERT_EQ(farm.field_size(), 2);
  EXPECT_EQ(farm.field(0).name(), "North");
  EXPECT_EQ(farm.field(1).name(), "South");
  EXPECT_FALSE(push.pushed().has_serial_number());
  EXPECT_EQ(push.pushed().old_client_config_size(), 0);
  // The fields are in pushed(). The event's message() is a separate one that stays empty, so code
  // that sends the push has to take pushed().
  EXPECT_EQ(push.message().ByteSizeLong(), 0u);
}

}  // namespace
