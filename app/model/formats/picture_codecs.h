// Pictures as templates store them and as the engine takes them.
#pragma once

#include <QImage>
#include <QString>
#include <string>

namespace veldomark::app {

enum class WhiteIs { kOpaque, kTransparent };

/// An 8-bit RGB or RGBA PNG file. Only pixels that are exactly white can become transparent.
std::string BitmapToPNG(const QImage& bitmap, WhiteIs white);

/// "PNG:" and the hexadecimal digits of a PNG file; empty for a null picture.
QString PictureToText(const QImage& picture);
/// Null when the text holds no picture.
QImage TextToPicture(const QString& text);

}  // namespace veldomark::app
