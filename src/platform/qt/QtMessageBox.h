#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/MessageBox.h"

namespace lattiko {

// Line breaks as Qt shows them: carriage return and line feed become one break.
QString MessageTextForDisplay(const std::string& text);

// A modal QMessageBox with the game's text, title, icon and buttons.
class QtMessageBox : public MessageBox {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  MessageAnswer Show(const std::string& text, const std::string& title, MessageButtons buttons,
                     MessageIcon icon) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace lattiko
