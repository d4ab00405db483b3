#pragma once
#include <string>

namespace lattiko {

// Answers whether a file of the given name exists; relative names are taken
// from the working directory.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool FileExists(const std::string& name) = 0;
};

// The real file system.
class DiskFileSystem : public FileSystem {
 public:
  bool FileExists(const std::string& name) override;
};

}  // namespace lattiko
