#pragma once
#include "core/Game.h"

namespace lattiko {

// Shows the computer's suggestion for the human to move as the ghost line.
void ShowHint(Game& g);

}  // namespace lattiko
