#pragma once
#include <QColor>

#include "platform/Color.h"

namespace lattiko {

// The game stores colours as 0x00BBGGRR.
inline QColor ToQColor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline Color FromQColor(const QColor& q) { return q.red() | (q.green() << 8) | (q.blue() << 16); }
// The same as a 0xFFRRGGBB pixel for QImage::Format_RGB32.
inline unsigned int ToRgb32(Color c) {
  const unsigned int v = static_cast<unsigned int>(c);
  return 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

}  // namespace lattiko
