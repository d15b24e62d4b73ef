// TfrmDictionary: the main window of lpj2qdx. The user names the project
// file and, for a VCL target, a DRC file, chooses the dictionary's options
// and starts the conversion under a progress dialog; the Log page shows the
// events of every run since the program started.
#pragma once

#include <memory>
#include <optional>

#include <QMainWindow>
#include <QString>

#include "engine/result.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace lpj {

class TLxAboutForm;

class TfrmDictionary : public QMainWindow {
  Q_OBJECT

 public:
  TfrmDictionary();
  ~TfrmDictionary() override;

  // Puts a project file name into the file edit, as if the user typed it.
  void SetProjectFileName(const QString& fileName);

 signals:
  // The window has been closed: the program ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The target type's selected item: 0 VCL target, 1 Java target.
  int TargetTypeIndex() const;
  // Refills the Log page from the event log.
  void RefreshLog();

  void CreateFileControls(QWidget* client);
  void CreatePages(QWidget* client);
  void CreateMenus();
  void ArrangeFileRows();
  void ArrangeOptionColumns();
  void Widen(int extra);
  void Heighten(int extra);

  void rgTargetTypeClick();
  void sbtnSelectFileNameClick();
  void sbtnSelectDrcFileNameClick();
  void btnOKClick();
  void miDefaultSettingsClick();
  void mi_lpj2qdxHelpClick();
  void miAboutClick();
  void miExitClick();

  // What the last finished run did; empty before the first and after a
  // cancelled or failed run.
  std::optional<TConversionResult> lastResult_;

  // Controls, named as their objectName.
  QGroupBox* grpFiles;
  QLabel* lbFileName;
  QLineEdit* edFileName;
  QToolButton* sbtnSelectFileName;
  QLabel* lbDrcFileName;
  QLineEdit* edDrcFileName;
  QToolButton* sbtnSelectDrcFileName;
  QTabWidget* TntPageControl1;
  QWidget* shtOptions;
  QGroupBox* rgTargetType;
  QRadioButton* rbVCLTarget;
  QRadioButton* rbJavaTarget;
  QWidget* shtQDXOptions;
  QGroupBox* gbCharacterSet;
  QRadioButton* rbCodePage;
  QRadioButton* rbUTF8;
  QRadioButton* rbUnicode;
  QGroupBox* gbQDXFileVersion;
  QComboBox* cbQDXFileVersion;
  QGroupBox* gbByteOrder;
  QRadioButton* rbBigEndian;
  QRadioButton* rbLittleEndian;
  QGroupBox* gbTraslationTableFormat;
  QRadioButton* rbFlatStrings;
  QRadioButton* rbContextSensitiveStrings;
  QCheckBox* cbxPreprocess;
  QCheckBox* cbxCheckTranslations;
  QWidget* shtLog;
  QPlainTextEdit* memLog;
  QWidget* pnlBottom;
  QPushButton* btnOK;
  QFileDialog* odLexoraProject;
  QFileDialog* odDRCFile;
  QMenu* miFile;
  QAction* miDefaultSettings;
  QAction* miExit;
  QMenu* miHelp;
  QAction* mi_lpj2qdxHelp;
  QAction* miAbout;

  QButtonGroup* targetTypeGroup_;
  std::unique_ptr<TLxAboutForm> aboutForm_;
  bool centred_ = false;
};

}  // namespace lpj
