// TLxAboutForm: the about box. Product and program name, the version and
// copyright read from the program's version block, the maker's web address
// and the acknowledgements of the libraries the program is built on.
#pragma once

#include <string>

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lpj {

class TLxAboutForm : public QDialog {
  Q_OBJECT

 public:
  // Reads the version block of `exeFile`; empty means the running program.
  explicit TLxAboutForm(const std::string& exeFile = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate(const std::string& exeFile);
  void PlaceVersionRows();
  void lLexoraLinkClick();
  void btnOKClick();

  QLabel* Image1;
  QLabel* lProductName;
  QLabel* lProductSubName;
  QFrame* Bevel1;
  QLabel* lFileVersionStatic;
  QLabel* lVersion;
  QLabel* lCopyrightStaticText;
  QLabel* lCopyrigth;
  QLabel* lLexoraLink;
  QPlainTextEdit* mCopyrightMemo;
  QPushButton* btnOK;
};

// The maker's web site that the about box links to.
extern const char kLexoraWebAddress[];

}  // namespace lpj
