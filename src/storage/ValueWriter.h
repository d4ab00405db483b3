#pragma once
#include <string>
#include <string_view>

namespace lattiko {

// Writes the text format of the configuration and saved-game files: one
// value per line, each line ended by CR LF. Numbers look as the print
// statement shows them (" 65280 ", "-5 "), text as its characters and
// Booleans as True or False.
class ValueWriter {
 public:
  void WriteNumber(long long n);
  void WriteText(std::string_view text);
  void WriteBoolean(bool value);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace lattiko
