#pragma once
#include <cstdint>
#include <string>

#include "platform/WavePlayer.h"

namespace lattiko {

// Plays wave files through SDL2 audio. "Open" loads the file and opens a
// device for its format, "Play" queues the samples and returns at once,
// "Close" stops the sound and frees the device. Every failure is silent.
class SdlWavePlayer : public WavePlayer {
 public:
  SdlWavePlayer() = default;
  ~SdlWavePlayer() override;
  SdlWavePlayer(const SdlWavePlayer&) = delete;
  SdlWavePlayer& operator=(const SdlWavePlayer&) = delete;

  void SetDeviceType(const std::string& deviceType) override { deviceType_ = deviceType; }
  void SetFileName(const std::string& fileName) override { fileName_ = fileName; }
  void Command(const std::string& command) override;

  // Bytes still waiting to be sounded (0 when nothing is open).
  std::uint32_t QueuedBytes() const;
  bool IsOpen() const { return device_ != 0; }

 private:
  bool StartAudio();
  void Open();
  void Play();
  void Close();

  std::string deviceType_;
  std::string fileName_;
  bool audioStarted_ = false;
  bool audioFailed_ = false;
  std::uint32_t device_ = 0;
  std::uint8_t* samples_ = nullptr;
  std::uint32_t length_ = 0;
};

}  // namespace lattiko
