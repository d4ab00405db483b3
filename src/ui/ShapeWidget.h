#pragma once
#include <QColor>
#include <QWidget>

namespace lattiko {

// A small filled rectangle with a thin outline: the windows' "shapes" and
// colour swatches.
class ShapeWidget : public QWidget {
  Q_OBJECT
 public:
  explicit ShapeWidget(QWidget* parent = nullptr);
  void SetFillColor(const QColor& color);
  QColor FillColor() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_{Qt::black};
};

}  // namespace lattiko
