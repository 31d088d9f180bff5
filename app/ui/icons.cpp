/*
 * Draws icons from SVG files in the colours of the theme. LoadIcon finds the role's row and wraps
 * its name and tint in a SvgIconEngine, which reads no file until a picture is asked for. Picture
 * then looks in QPixmapCache and, on a miss, picks the file, swaps the ink colour in the SVG text
 * and renders it.
 */
#include "app/ui/icons.h"

#include <QFile>
#include <QIconEngine>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QSvgRenderer>

#include "app/model/product.h"
#include "app/ui/icon_table.h"
#include "app/ui/theme.h"

namespace veldomark::app {
namespace {

constexpr char kBreezeInk[] = "#232629";
constexpr double kDisabledOpacity = 0.35;

const IconRow* FindRow(Icon icon) { return FindIconRow(icon.role); }

/// Breeze draws each picture anew for a few sizes; the nearest one is the sharpest.
QString BreezeFile(const QString& name, int size) {
  static const QString root =
      QStandardPaths::locate(QStandardPaths::GenericDataLocation, "icons/breeze", QStandardPaths::LocateDirectory);
  // The order of trial: at size 24 the drawing for 22 comes first, then 16, then 32. The context
  // is the outer loop, so an action drawn for another size wins over a status icon of the wanted
  // size.
  const auto sizes = size <= 16 ? std::array{16, 22, 32} : size < 32 ? std::array{22, 16, 32} : std::array{32, 22, 16};
  for (const char* context : {"actions", "status", "mimetypes"}) {
    for (const int drawn_size : sizes) {
      const QString path = QString("%1/%2/%3/%4.svg").arg(root, context).arg(drawn_size).arg(name);
      if (QFile::exists(path)) return path;
    }
  }
  return {};
}

QColor InkOf(IconTint tint, QIcon::Mode mode) {
  const ThemeColors& colors = Theme::Colors();
  // In the order of IconTint, whose value is the index; a new tint needs its ink at the same
  // place. Disabled drops the tint, and Picture fades it.
  const std::array inks = {colors.text, colors.blue, colors.green, colors.amber, colors.red};
  return mode == QIcon::Disabled ? colors.text : inks.at(static_cast<size_t>(tint));
}

class SvgIconEngine : public QIconEngine {
 public:
  /// `name` is a Breeze name, or the path of a resource.
  SvgIconEngine(QString name, IconTint tint) : name_(std::move(name)), tint_(tint) {}

  QIconEngine* clone() const override { return new SvgIconEngine(name_, tint_); }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {32, 32}, {64, 64}, {128, 128}}; }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override { return Picture(size, 1, mode); }

  /// `size` is in device pixels already.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    // Picture takes logical pixels: 32 device pixels at scale 2 become size 16, and the file is
    // chosen for 16.
    return Picture(size / scale, scale, mode);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->drawPixmap(rect, Picture(rect.size(), painter->device()->devicePixelRatio(), mode));
  }

 private:
  QPixmap Picture(QSize size, double scale, QIcon::Mode mode) const {
    const QByteArray ink = InkOf(tint_, mode).name().toLatin1();
    // The ink is part of the key, so after a change of theme colours the old pictures no longer
    // match.
    const QString key = QString("icon %1 %2 %3 %4 %5").arg(name_, ink).arg(size.height()).arg(scale).arg(mode);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;

    picture = QPixmap(size * scale);
    picture.fill(Qt::transparent);
    QFile file(name_.startsWith(':') ? name_ : BreezeFile(name_, size.height()));
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
      QPainter painter(&picture);
      painter.setOpacity(mode == QIcon::Disabled ? kDisabledOpacity : 1);
      QSvgRenderer(file.readAll().replace(kBreezeInk, ink)).render(&painter);
    }
    // Without a file the picture stays transparent, and that is cached too, so the search is not
    // repeated while the entry lasts.
    QPixmapCache::insert(key, picture);
    return picture;
  }

  QString name_;
  IconTint tint_;
};

}  // namespace

QIcon LoadIcon(Icon icon) {
  if (!icon) return {};
  const IconRow* row = FindRow(icon);
  if (!row) qWarning("No icon for the role \"%s\"", icon.role.data());
  return row ? QIcon(new SvgIconEngine(row->breeze_name, row->tint)) : QIcon();
}

QString IconFile(Icon icon, int size) {
  const IconRow* row = FindRow(icon);
  return row ? BreezeFile(row->breeze_name, size) : QString();
}

QIcon FileTypeIcon(const QString& file_name) {
  const QMimeType type = QMimeDatabase().mimeTypeForFile(file_name, QMimeDatabase::MatchExtension);
  // An exact type without a Breeze picture gives way to its general one, and then to the plain
  // document.
  for (const QString& name : {type.iconName(), type.genericIconName()}) {
    if (!BreezeFile(name, 22).isEmpty()) return QIcon(new SvgIconEngine(name, IconTint::kPlain));
  }
  return LoadIcon(Icon("document"));
}

QIcon ProgramIcon() {
  return QIcon(new SvgIconEngine(QString(":/desktop/%1.svg").arg(kProgramName), IconTint::kPlain));
}

}  // namespace veldomark::app
