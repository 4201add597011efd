#pragma once
// A file and a file system that pass every call on to another one. A layer over the file
// system (fault injection, deferred syncs, a test's slow lock) derives from them and overrides
// only the calls it changes; its file system says in wrap() which files it puts its own file
// around.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "storage/File.h"

namespace vemba::storage {

class ForwardingFile : public File {
 public:
  explicit ForwardingFile(std::unique_ptr<File> base) : m_base(std::move(base)) {}

  Result<std::size_t> readAt(std::uint64_t offset, void* data, std::size_t length) override {
    return m_base->readAt(offset, data, length);
  }
  Status writeAt(std::uint64_t offset, const void* data, std::size_t length) override {
    return m_base->writeAt(offset, data, length);
  }
  Result<std::uint64_t> size() override { return m_base->size(); }
  Status truncate(std::uint64_t size) override { return m_base->truncate(size); }
  Status sync() override { return m_base->sync(); }
  Status lock(std::uint64_t offset, std::uint64_t length, LockType type, bool wait) override {
    return m_base->lock(offset, length, type, wait);
  }
  Status unlock(std::uint64_t offset, std::uint64_t length) override {
    return m_base->unlock(offset, length);
  }
  View view(std::size_t length) override { return m_base->view(length); }
  const std::string& path() const override { return m_base->path(); }

 protected:
  File& base() { return *m_base; }

 private:
  std::unique_ptr<File> m_base;
};

class ForwardingFileSystem : public FileSystem {
 public:
  // REQUIRES: `base` outlives this object and every file opened through it.
  explicit ForwardingFileSystem(FileSystem& base) : m_base(base) {}

  Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override {
    auto opened = m_base.open(path, mode);
    if (!opened) return opened.status();
    return wrap(std::move(*opened));
  }
  bool exists(const std::string& path) override { return m_base.exists(path); }
  Status remove(const std::string& path) override { return m_base.remove(path); }
  Status rename(const std::string& from, const std::string& to) override {
    return m_base.rename(from, to);
  }
  std::optional<std::string> findIgnoringCase(const std::string& path) override {
    return m_base.findIgnoringCase(path);
  }

 protected:
  // The file open() gives for a file the base opened: the layer's own around it, or the
  // base's file as it is.
  virtual std::unique_ptr<File> wrap(std::unique_ptr<File> file) { return file; }
  FileSystem& base() const { return m_base; }

 private:
  FileSystem& m_base;
};

}  // namespace vemba::storage
