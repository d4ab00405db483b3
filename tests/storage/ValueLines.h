#pragma once
#include <string>
#include <vector>

namespace lattiko::testing {

// A number as the files write it: " n " (or "-n ").
inline std::string Num(long long n) { return (n >= 0 ? " " : "") + std::to_string(n) + " "; }

// The lines of a file written with CR LF, without their line ends.
inline std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

// Lines put back together, each followed by the given line end.
inline std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string bytes;
  for (const auto& l : lines) bytes += l + end;
  return bytes;
}

}  // namespace lattiko::testing
