#include "storage/ValueWriter.h"

namespace lattiko {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}

void ValueWriter::WriteNumber(long long n) {
  if (n >= 0) bytes_ += ' ';
  bytes_ += std::to_string(n);
  bytes_ += ' ';
  bytes_ += kLineEnd;
}

void ValueWriter::WriteText(std::string_view text) {
  bytes_ += text;
  bytes_ += kLineEnd;
}

void ValueWriter::WriteBoolean(bool value) { WriteText(value ? "True" : "False"); }

}  // namespace lattiko
