#include "app/tools/signing/signature_strokes.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/model/formats/stream_fields.h"

namespace veldomark::app {
namespace {

constexpr std::string_view kMagic = "VSIG";
constexpr int32_t kVersion = 1;
constexpr size_t kPointBytes = 2 * sizeof(double);

constexpr Qt::PenStyle kQtStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};

}  // namespace

std::vector<std::vector<QPointF>> SignatureStrokes::Smoothed() const {
  if (smoothing <= 0) return strokes;
  std::vector<std::vector<QPointF>> smoothed;
  for (const auto& stroke : strokes) {
    auto& out = smoothed.emplace_back();
    const int count = static_cast<int>(stroke.size());
    for (int i = 0; i < count; ++i) {
      QPointF sum;
      const int from = std::max(0, i - smoothing);
      const int to = std::min(count - 1, i + smoothing);
      for (int j = from; j <= to; ++j) sum += stroke[j];
      out.push_back(sum / (to - from + 1));
    }
  }
  return smoothed;
}

QImage SignatureStrokes::ToImage(QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, width, kQtStyles[static_cast<int>(style)], Qt::RoundCap, Qt::RoundJoin));
  for (const auto& stroke : Smoothed()) {
    if (stroke.size() == 1) painter.drawPoint(stroke.front());
    QPainterPath path;
    for (size_t i = 0; i < stroke.size(); ++i) i == 0 ? path.moveTo(stroke[i]) : path.lineTo(stroke[i]);
    painter.drawPath(path);
  }
  return image;
}

std::string SignatureStrokes::Save() const {
  std::string out(kMagic);
  StreamWriteInteger(out, kVersion);
  StreamWriteInteger(out, static_cast<int32_t>(color.rgba()));
  StreamWriteInteger(out, width);
  StreamWriteInteger(out, static_cast<int32_t>(style));
  StreamWriteInteger(out, smoothing);
  StreamWriteInteger(out, static_cast<int32_t>(strokes.size()));
  for (const auto& stroke : strokes) {
    StreamWriteInteger(out, static_cast<int32_t>(stroke.size()));
    for (const QPointF& point : stroke) {
      StreamWriteDouble(out, point.x());
      StreamWriteDouble(out, point.y());
    }
  }
  return out;
}

std::optional<SignatureStrokes> SignatureStrokes::Load(std::string_view bytes) {
  if (!bytes.starts_with(kMagic)) return std::nullopt;
  FieldReader in(bytes.substr(kMagic.size()));
  if (StreamReadInteger(in) != kVersion) return std::nullopt;
  SignatureStrokes read;
  read.color = QColor::fromRgba(static_cast<QRgb>(StreamReadInteger(in)));
  read.width = StreamReadInteger(in);
  read.style = static_cast<PenStyle>(StreamReadInteger(in));
  read.smoothing = StreamReadInteger(in);
  const int32_t count = StreamReadInteger(in);
  const bool sane = read.width >= 1 && read.width <= 9 && static_cast<int>(read.style) >= 0 &&
                    static_cast<int>(read.style) < std::ssize(kQtStyles) && read.smoothing >= 0 &&
                    read.smoothing <= 10 && count >= 0;
  if (in.Failed() || !sane) return std::nullopt;
  for (int32_t s = 0; s < count; ++s) {
    const int32_t points = StreamReadInteger(in);
    // A count from the file is believed only as far as the bytes that are left can hold it.
    if (in.Failed() || points < 0 || static_cast<size_t>(points) > in.Remaining() / kPointBytes) return std::nullopt;
    auto& stroke = read.strokes.emplace_back();
    stroke.reserve(points);
    for (int32_t p = 0; p < points; ++p) {
      const double x = StreamReadDouble(in);
      const double y = StreamReadDouble(in);
      if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
      stroke.emplace_back(x, y);
    }
  }
  return in.Failed() ? std::nullopt : std::optional(read);
}

}  // namespace veldomark::app
