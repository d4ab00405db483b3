#pragma once
#include <optional>

#include "platform/Color.h"

namespace lattiko {

// The common colour dialog: starts from a colour, returns the chosen one or
// nothing when the user cancels.
class ColorChooser {
 public:
  virtual ~ColorChooser() = default;
  virtual std::optional<Color> Choose(Color initial) = 0;
};

}  // namespace lattiko
