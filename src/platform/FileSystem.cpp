#include "platform/FileSystem.h"

#include <filesystem>

namespace lattiko {

bool DiskFileSystem::FileExists(const std::string& name) {
  if (name.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

}  // namespace lattiko
