#include "platform/qt/QtColorChooser.h"

#include <QColorDialog>

#include "platform/qt/ColorConversion.h"

namespace lattiko {

std::optional<Color> QtColorChooser::Choose(Color initial) {
  const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent_, QStringLiteral("Color"));
  if (!chosen.isValid()) return std::nullopt;  // cancelled
  return FromQColor(chosen);
}

}  // namespace lattiko
