// Texts that come from a file, a path or a project, shown in widgets. Qt
// takes a text that looks like HTML as rich text in labels, message boxes
// and tooltips: an <img> in a file name would load an image, an <h1> in a
// row name would become a heading. Every such text goes through here.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace lpj {

// A label that shows its text as it is, never as markup.
QLabel* PlainLabel(const QString& text = {}, QWidget* parent = nullptr);

// A tooltip that shows `text` as it is (escaped, in a rich-text paragraph
// that wraps long lines).
QString PlainToolTip(const QString& text);

// `text` on one line, with nothing that could disguise it (VisibleLine):
// control characters escaped as on the console (\n, \xHH, \uHHHH), and the
// bidirectional controls shown as \uHHHH, so that a right-to-left override
// cannot make "txt.exe" read "exe.txt".
QString VisibleText(const QString& text);

}  // namespace lpj
