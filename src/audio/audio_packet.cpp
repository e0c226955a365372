#include "audio/audio_packet.h"

#include <cstring>
#include <new>

#include "thread_comm/thread_inboxes.h"

namespace {

void post_audio_packet(const AudioPacket& fields, std::string_view text) {
  void* memory = ThreadComm::audio_in_alloc(sizeof(AudioPacket) + text.size());
  auto* packet = new (memory) AudioPacket(fields);
  packet->text_size = text.size();
  if (!text.empty()) std::memcpy(packet + 1, text.data(), text.size());
  ThreadComm::audio_in_post(packet);
}

}  // namespace

void audio_post(int32_t type) { post_audio_packet({type, 0, 0, nullptr, 0}, {}); }

void audio_post_volume(int32_t type, int32_t volume) { post_audio_packet({type, volume, 0, nullptr, 0}, {}); }

void audio_post_sound(int32_t type, std::string_view file_name, float interval_s) {
  post_audio_packet({type, 0, interval_s, nullptr, 0}, file_name);
}

void audio_post_path(int32_t type, std::string_view path, AudioDoneCallback done) {
  post_audio_packet({type, 0, 0, done, 0}, path);
}
