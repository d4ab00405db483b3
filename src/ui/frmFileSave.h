#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "platform/MessageBox.h"
#include "ui/FileLists.h"

namespace lattiko {

// "Save a Lattiko Game": a folder and a name; hands the full path, ending
// in ".ltk", to the saver.
class frmFileSave : public QDialog {
  Q_OBJECT
 public:
  using Saver = std::function<void(const std::string& path)>;
  frmFileSave(const TwipsScale& scale, MessageBox& messages, Saver save, QWidget* parent = nullptr);

  FileLists* lists;
  QLineEdit* txtLattikoGameName;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;
  QLabel* lblLattikoGameName;

 private:
  void Ok();
  MessageBox& messages_;
  Saver save_;
};

}  // namespace lattiko
