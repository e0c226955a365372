// The request and reply pools and the packets' construction.
#include "config_manager/config_requests.h"

#include <new>

#include "thread_comm/message_pool.h"

namespace ThreadComm {
namespace {

PacketPool& request_pool() {
  static PacketPool pool;
  return pool;
}

PacketPool& reply_pool() {
  static PacketPool pool;
  return pool;
}

}  // namespace

void* config_request_alloc(std::size_t payload_size) { return request_pool().alloc_packet(payload_size); }
void* config_reply_alloc(std::size_t payload_size) { return reply_pool().alloc_packet(payload_size); }

ConfigRequest* new_config_request(int32_t kind) {
  auto* request = new (config_request_alloc(sizeof(ConfigRequest))) ConfigRequest();
  request->kind = kind;
  return request;
}

void delete_config_request(ConfigRequest* request) {
  request->~ConfigRequest();
  release_packet(request);
}

ConfigReply* new_config_reply(int32_t kind) {
  auto* reply = new (config_reply_alloc(sizeof(ConfigReply))) ConfigReply();
  reply->kind = kind;
  return reply;
}

void delete_config_reply(ConfigReply* reply) {
  reply->~ConfigReply();
  release_packet(reply);
}

}  // namespace ThreadComm
