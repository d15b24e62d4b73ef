#include "gui/message_box.h"

#include <QApplication>
#include <QMainWindow>

namespace lpj {

void ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
  QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);  // file names and project texts may hold markup
  box.exec();
}

QWidget* ApplicationMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(widget)) return widget;
  return nullptr;
}

}  // namespace lpj
