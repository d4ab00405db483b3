#pragma once
#include <QRect>
#include <cmath>

namespace lattiko {

// Converts the windows' twip geometry to pixels of the screen.
struct TwipsScale {
  int twipsPerPixelX = 15;
  int twipsPerPixelY = 15;

  int X(double twips) const { return static_cast<int>(std::nearbyint(twips / twipsPerPixelX)); }
  int Y(double twips) const { return static_cast<int>(std::nearbyint(twips / twipsPerPixelY)); }
  QRect Rect(double left, double top, double width, double height) const {
    return QRect(X(left), Y(top), X(width), Y(height));
  }
  double ToTwipsX(int pixels) const { return static_cast<double>(pixels) * twipsPerPixelX; }
  double ToTwipsY(int pixels) const { return static_cast<double>(pixels) * twipsPerPixelY; }
};

}  // namespace lattiko
