// The product picture of the about box, drawn by the program itself.
#pragma once

#include <QPixmap>

namespace lpj {

// 118 by 257 pixels: a dictionary book over letters of several scripts.
QPixmap ProductPicture();

}  // namespace lpj
