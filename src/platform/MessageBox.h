#pragma once
#include <string>

namespace lattiko {

enum class MessageIcon { None, Exclamation, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// A modal message box; waits until the user dismisses it.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual MessageAnswer Show(const std::string& text, const std::string& title, MessageButtons buttons,
                             MessageIcon icon) = 0;
};

}  // namespace lattiko
