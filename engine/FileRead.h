#pragma once
// Reads a whole file by its path, for tools and loaders that are handed a plain path. Asset
// reads that must stay under a root go through FileSource or Storage instead.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The bytes of the file; nothing when it is missing, a folder, or cannot be read. One read of
// the size the file has when it is opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Bytes in memory that belong to their holder. A read fills them without writing zeros first;
// text given as a string is copied.
class FileBytes {
 public:
  FileBytes() = default;
  // Copies of the text; implicit, so that a source can hand over the text it holds.
  FileBytes(std::string_view bytes);
  FileBytes(const std::string& bytes) : FileBytes(std::string_view(bytes)) {}
  FileBytes(const char* bytes) : FileBytes(std::string_view(bytes)) {}
  // Room for `size` bytes, left as they are.
  static FileBytes Uninitialised(std::size_t size);

  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view View() const { return {bytes_.get(), size_}; }
  operator std::string_view() const { return View(); }
  // Drops the bytes past `size` (the room stays allocated).
  void Truncate(std::size_t size) { size_ = size < size_ ? size : size_; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

// The bytes of the file as ReadWholeFile gives them, with one open, fstat and read into room of
// the file's size that is not zero-filled first.
std::optional<FileBytes> ReadFileBytes(const std::filesystem::path& path);

// Files of one folder, opened relative to the folder's handle (one step of path lookup per file
// rather than the whole path). Read gives what ReadFileBytes gives for folder/name; a name with
// a slash, and a file the handle no longer finds, are read by the full path; a name holding a NUL
// byte reads nothing.
class FolderReader {
 public:
  explicit FolderReader(std::filesystem::path folder);
  ~FolderReader();
  FolderReader(const FolderReader&) = delete;
  FolderReader& operator=(const FolderReader&) = delete;
  std::optional<FileBytes> Read(const std::string& name);

 private:
  std::filesystem::path folder_;
  std::mutex mutex_;
  int fd_ = -1;  // opened at the first read
};

// The first bytes of a file: at most `maxBytes`, and the file's whole size.
struct FileHead {
  std::string bytes;
  std::uint64_t size = 0;
};
// Nothing when the file is missing, a folder, or cannot be read.
std::optional<FileHead> ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
