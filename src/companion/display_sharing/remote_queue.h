// The sharer's send queue: stream records (a 32-bit size, then the record
// from its type word on) in blocks of the queue's own pool, any number of
// producers, one consumer (the sender thread).
#pragma once

#include <cstddef>
#include <cstdint>

// A block for a record of size bytes, its size word written; returns the
// size word's address, where the record's stream bytes begin.
uint8_t* remote_display_alloc_packet(int32_t type, uint32_t size);

void remote_queue_push(uint8_t* record);
// The oldest record (its size word), or null; never waits.
uint8_t* remote_queue_pop();
// Waits up to timeout_ms for a record; null when none came or the queue was woken.
uint8_t* remote_queue_pop_wait(int64_t timeout_ms);
// Ends a wait of the consumer (a stop was requested).
void remote_queue_wake();
// Returns a popped record's block to its pool.
void remote_queue_release(uint8_t* record);

// The record's stream bytes: the size word and what follows it.
std::size_t remote_record_stream_length(const uint8_t* record);
