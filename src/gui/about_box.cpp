#include "gui/about_box.h"

#include <algorithm>

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "app/version_info.h"
#include "gui/product_picture.h"

namespace lpj {

const char kLexoraWebAddress[] = "https://www.lexora.example/";

namespace {

// The text column is 401 - 144 = 257 wide, the width written out in the constructor; the memo's
// bottom is its top plus its height, 160 + 65 = 225.
constexpr int kTextLeft = 144, kValueLeft = 232, kTextRight = 401, kMemoBottom = 225;

const char kAcknowledgements[] =
    "lpj2qdx is built with these libraries, with thanks to their authors:\n"
    "Qt 6 (Widgets, Test) - The Qt Company Ltd and contributors, LGPL 3.\n"
    "ICU - International Components for Unicode, Unicode, Inc. and others, Unicode license.\n"
    "pugixml - Arseny Kapoulkine, MIT license.\n"
    "GNU C Library iconv - Free Software Foundation, LGPL 2.1.\n"
    "GoogleTest - Google LLC, BSD 3-clause license.\n"
    "DejaVu fonts - the DejaVu authors, free license.";

// The parent owns the label and deletes it. The size fits the text and font of this moment, so a
// caller that changes either has to size the label again.
QLabel* Label(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(left, top);
  label->adjustSize();
  return label;
}

// Sized in pixels, not points, to match the fixed pixel coordinates at any screen resolution.
QFont VerdanaBold(int pixelSize, bool underline = false) {
  QFont font("Verdana");
  font.setPixelSize(pixelSize);
  font.setBold(true);
  font.setUnderline(underline);
  return font;
}

}  // namespace

TLxAboutForm::TLxAboutForm(const std::string& exeFile)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("LxAboutForm");
  setWindowTitle("About lpj2qdx");
  setFixedSize(413, 272);

  Image1 = Label(this, "Image1", {}, 8, 8);
  Image1->setPixmap(ProductPicture());
  Image1->setGeometry(8, 8, 118, 257);

  lProductName = Label(this, "lProductName", QString::fromUtf8("LEXORA\u00AE"), kTextLeft, 8);
  lProductName->setFont(VerdanaBold(19));
  lProductName->adjustSize();

  lProductSubName = Label(this, "lProductSubName", "lpj2qdx", kTextLeft, 32);
  lProductSubName->setFont(VerdanaBold(16));
  lProductSubName->setWordWrap(true);
  lProductSubName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lProductSubName->setGeometry(kTextLeft, 32, 257, 41);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(kTextLeft, 72, 257, 2);

  lFileVersionStatic = Label(this, "lFileVersionStatic", "File version:", kTextLeft, 110);
  lVersion = Label(this, "lVersion", {}, kValueLeft, 110);
  lCopyrightStaticText = Label(this, "lCopyrightStaticText", "Copyright:", kTextLeft, 126);
  lCopyrigth = Label(this, "lCopyrigth", {}, kValueLeft, 126);
  lCopyrigth->setWordWrap(true);
  lCopyrigth->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Shows the address without its scheme and with every slash removed; a path in the address would
  // run into the host name.
  lLexoraLink = Label(this, "lLexoraLink", QString(kLexoraWebAddress).remove("https://").remove('/'), kTextLeft, 142);
  lLexoraLink->setFont(VerdanaBold(11, true));
  QPalette link = lLexoraLink->palette();
  link.setColor(QPalette::WindowText, Qt::blue);
  lLexoraLink->setPalette(link);
  lLexoraLink->setCursor(Qt::PointingHandCursor);
  lLexoraLink->adjustSize();
  // QLabel has no clicked signal, so eventFilter watches the label's mouse events.
  lLexoraLink->installEventFilter(this);

  mCopyrightMemo = new QPlainTextEdit(kAcknowledgements, this);
  mCopyrightMemo->setObjectName("mCopyrightMemo");
  mCopyrightMemo->setReadOnly(true);
  mCopyrightMemo->setFrameShape(QFrame::NoFrame);
  mCopyrightMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mCopyrightMemo->setBackgroundRole(QPalette::Button);
  QPalette memo = mCopyrightMemo->palette();
  // A text edit fills its text area with the Base colour, so that is the one to replace.
  memo.setColor(QPalette::Base, memo.color(QPalette::Button));
  mCopyrightMemo->setPalette(memo);
  mCopyrightMemo->setGeometry(kTextLeft, 160, 257, 65);

  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnOK->setGeometry(320, 240, 81, 25);
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &TLxAboutForm::btnOKClick);

  FormCreate(exeFile);
}

void TLxAboutForm::FormCreate(const std::string& exeFile) {
  TLxExeVersionInfo info = ReadExeVersionInfo(exeFile);
  lCopyrigth->setText(QString::fromStdU16String(info.Copyright));
  lVersion->setText(QString::fromStdU16String(info.Version));
  // The label was sized while empty, and moving it does not resize it. lCopyrigth needs no such
  // call: PlaceVersionRows sets its whole geometry.
  lVersion->adjustSize();
  PlaceVersionRows();
}

// The version, copyright and link rows between the line and the memo. The
// values start after the wider of the two captions; a copyright text too long
// for its line wraps. The rows then start higher, and where even that is not
// enough the memo gives up its upper lines.
void TLxAboutForm::PlaceVersionRows() {
  constexpr int kLinkGap = 3;
  const int lineHeight = std::max(16, fontMetrics().height());
  const int valueLeft = std::max({kValueLeft, kTextLeft + lFileVersionStatic->width() + 6,
                                  kTextLeft + lCopyrightStaticText->width() + 6});
  const int valueWidth = kTextRight - valueLeft;
  const int copyrightHeight = std::max(lineHeight, lCopyrigth->heightForWidth(valueWidth));
  const int linkHeight = lLexoraLink->sizeHint().height();
  const int rowsHeight = lineHeight + copyrightHeight + kLinkGap + linkHeight;
  int top = std::clamp(mCopyrightMemo->y() - kLinkGap - rowsHeight, Bevel1->y() + 8, 110);

  lFileVersionStatic->move(kTextLeft, top);
  lVersion->move(valueLeft, top);
  top += lineHeight;
  lCopyrightStaticText->move(kTextLeft, top);
  lCopyrigth->setGeometry(valueLeft, top, valueWidth, copyrightHeight);
  top += copyrightHeight + kLinkGap;
  lLexoraLink->move(kTextLeft, std::max(top, 142));
  int memoTop = std::max(mCopyrightMemo->y(), lLexoraLink->geometry().bottom() + 1 + kLinkGap);
  mCopyrightMemo->setGeometry(kTextLeft, memoTop, 257, kMemoBottom - memoTop);
}

bool TLxAboutForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lLexoraLink && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    lLexoraLinkClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TLxAboutForm::lLexoraLinkClick() { QDesktopServices::openUrl(QUrl(kLexoraWebAddress)); }

void TLxAboutForm::btnOKClick() { accept(); }

}  // namespace lpj
