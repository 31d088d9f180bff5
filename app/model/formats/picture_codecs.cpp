#include "app/model/formats/picture_codecs.h"

#include <QBuffer>

namespace veldomark::app {
namespace {

constexpr QLatin1String kPicturePrefix("PNG:");

QByteArray EncodePng(const QImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

}  // namespace

std::string BitmapToPNG(const QImage& bitmap, WhiteIs white) {
  QImage image = bitmap.convertToFormat(QImage::Format_RGB32);
  if (white == WhiteIs::kTransparent) {
    image.convertTo(QImage::Format_ARGB32);
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    std::replace(pixels, pixels + image.sizeInBytes() / sizeof(QRgb), qRgb(255, 255, 255), qRgba(255, 255, 255, 0));
  }
  return EncodePng(image).toStdString();
}

QString PictureToText(const QImage& picture) {
  return picture.isNull() ? QString() : kPicturePrefix + QString::fromLatin1(EncodePng(picture).toHex().toUpper());
}

QImage TextToPicture(const QString& text) {
  if (!text.startsWith(kPicturePrefix)) return {};
  return QImage::fromData(QByteArray::fromHex(text.mid(kPicturePrefix.size()).toLatin1()), "PNG");
}

}  // namespace veldomark::app
