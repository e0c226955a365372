// A gate in front of the writers of one file: each write runs between
// begin() and end(); close() waits for the writers at work and turns every
// later begin() away, so nothing writes the file after shut-down and no
// lock stays held.
#pragma once

#include <condition_variable>
#include <mutex>

class FileWriteGate {
 public:
  // False once the gate is closing: skip the write.
  bool begin();
  void end();
  // Any thread; returns when no writer is inside any more.
  void close();
  bool closed() const;
  // Lets writers in again (threads started anew in one process).
  void open();

 private:
  mutable std::mutex mutex_;
  std::condition_variable left_;
  int writers_ = 0;
  bool closing_ = false;
};

// The gate of the user notes file.
FileWriteGate& user_notes_file_gate();
