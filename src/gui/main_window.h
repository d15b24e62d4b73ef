// TfrmDictionary: the main window of lpj2qdx. The user names the project
// file and, for a VCL target, a DRC file, chooses the dictionary's options
// and starts the conversion under a progress dialog; the Log page shows the
// events of every run since the program started, the Statistics page the
// last finished run. The window remembers its files and options from one
// start to the next (its size too), lists recent projects and takes dropped
// files. The window can be made larger than its layout, never smaller.
#pragma once

#include <memory>
#include <optional>

#include <QMainWindow>
#include <QString>

#include "engine/convert.h"
#include "engine/result.h"
#include "gui/settings.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace lpj {

class TAnchors;
class TLxAboutForm;
class TRecentProjectsMenu;
class TStatisticsPage;

class TfrmDictionary : public QMainWindow {
  Q_OBJECT

 public:
  // The window shows the settings remembered when it last closed.
  TfrmDictionary();
  ~TfrmDictionary() override;

  // Puts a project file name into the file edit, as if the user typed it.
  void SetProjectFileName(const QString& fileName);

  // What the window shows, as it is remembered.
  TDesktopSettings CurrentSettings() const;

 signals:
  // The window has been closed: the program ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A project (.lpj) or DRC file (.drc) dragged onto the window.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Takes file drags from the controls that take drops of their own, and
  // keeps the Write QDX-file menu item enabled with the button.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The target type's selected item: 0 VCL target, 1 Java target.
  int TargetTypeIndex() const;
  // Adds the events logged since to the Log page.
  void RefreshLog();
  // Shows the last finished run on the Statistics page.
  void RefreshStatistics();
  void RestoreSettings(const TDesktopSettings& settings);
  // Remembers the settings; says so in a message box when it cannot.
  void SaveSettings();
  // Whether the files a drag brings can be taken; takes them when `drop`.
  bool TakeDroppedFiles(const QMimeData* data, bool drop);
  // Puts a chosen project into the file edit and the recent projects.
  void ChooseProject(const QString& fileName);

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
  TConversionRequest lastRequest_;  // what that run was asked to do
  uint64_t logShown_ = 0;           // the events of the log that the Log page shows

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
  TStatisticsPage* shtStatistics;
  QWidget* pnlBottom;
  QPushButton* btnOK;
  QFileDialog* odLexoraProject;
  QFileDialog* odDRCFile;
  QMenu* miFile;
  QAction* miOpenProject;
  TRecentProjectsMenu* miRecentProjects;
  QAction* miWriteQDXFile;
  QAction* miDefaultSettings;
  QAction* miExit;
  QMenu* miHelp;
  QAction* mi_lpj2qdxHelp;
  QAction* miAbout;

  QButtonGroup* targetTypeGroup_;
  TAnchors* anchors_;  // the controls that follow the window's size
  std::unique_ptr<TLxAboutForm> aboutForm_;
  bool centred_ = false;
};

}  // namespace lpj
