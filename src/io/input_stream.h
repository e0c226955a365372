// InputStream: a byte stream with block and single-byte reads and an
// optional mark to return to.
#pragma once

namespace veltrin::io {

class InputStream {
 public:
  virtual ~InputStream() = default;

  virtual void close() = 0;
  // Bytes read into buffer; what end of stream gives is up to the stream.
  virtual int read(void* buffer, int count) = 0;
  // One byte as 0 to 255, or -1 at the end.
  virtual int read() = 0;
  virtual void mark(int read_limit) = 0;
  virtual bool markSupported() = 0;
  virtual void returnToMark() = 0;

 protected:
  InputStream() = default;
  InputStream(const InputStream&) = default;
  InputStream& operator=(const InputStream&) = default;
};

}  // namespace veltrin::io
