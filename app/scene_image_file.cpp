#include "app/scene_image_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <string_view>

#include "app/scene_painter.h"
#include "chart/captioned_chart.h"
#include "chart/svg_writer.h"
#include "files/safe_write.h"

namespace ratiokit {

std::optional<const char*> ImageFormat(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return "PNG";
  if (suffix == QLatin1String("svg")) return "SVG";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "JPG";
  return std::nullopt;
}

void SaveSceneImage(QWidget* parent, FormSeams seams, SavedImage& last, QSize shown,
                    const std::function<Scene(double width, double height)>& picture,
                    const std::string& caption) {
  const std::optional<QSize> size = seams.imageSize.ChooseSize(parent, last.size, shown);
  if (!size) return;
  last.size = *size;
  const SaveDialogOptions options{
      QStringLiteral("Save Image"), last.name, QStringLiteral("png"),
      QStringLiteral("PNG image (*.png);;SVG image (*.svg);;JPEG image (*.jpg *.jpeg)"),
      QStringLiteral(".")};
  const std::optional<QString> chosen = seams.saveFile.ChooseFile(parent, options);
  if (!chosen) return;
  last.name = *chosen;
  const std::optional<const char*> format = ImageFormat(*chosen);
  if (!format) {
    seams.boxes.ShowError(
        parent, QStringLiteral("Unable to save the image as %1: its name must end in .png, .svg, "
                               ".jpg or .jpeg")
                    .arg(*chosen));
    return;
  }
  const Scene scene = CaptionedScene(picture, size->width(), size->height(), caption);
  std::string bytes;
  if (std::string_view(*format) == "SVG") {
    bytes = SceneToSvg(scene);
  } else {
    QByteArray image;
    QBuffer buffer(&image);
    buffer.open(QIODevice::WriteOnly);
    // The quality is JPEG's; for PNG Qt would take 92 as almost no compression at all.
    const int quality = std::string_view(*format) == "JPG" ? 92 : -1;
    SceneImage(scene).save(&buffer, *format, quality);
    bytes = image.toStdString();
  }
  const IoResult<> written = SafeWriteFile(QFile::encodeName(*chosen).toStdString(), bytes);
  if (!written) {
    seams.boxes.ShowError(parent,
                          QStringLiteral("Unable to write to %1: %2")
                              .arg(*chosen, QString::fromLocal8Bit(written.Reason().c_str())));
  }
}

}  // namespace ratiokit
