#pragma once
#include <string>

namespace lattiko {

// Plays one wave file at a time. Commands: "Open", "Play" (returns at once)
// and "Close" (stops what is sounding and frees the device). Failures are silent.
class WavePlayer {
 public:
  virtual ~WavePlayer() = default;
  virtual void SetDeviceType(const std::string& deviceType) = 0;
  virtual void SetFileName(const std::string& fileName) = 0;
  virtual void Command(const std::string& command) = 0;
};

}  // namespace lattiko
