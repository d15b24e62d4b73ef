// The plain message boxes of the desktop program: a text and an OK button.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace lpj {

// Shows `text` modally, titled with the application's name.
void ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon);

// The application's main window (the first top-level QMainWindow), or null.
QWidget* ApplicationMainWindow();

}  // namespace lpj
