#include "app/tools/signing/signature_template.h"

#include <QFileInfo>

#include "app/model/formats/picture_codecs.h"
#include "app/model/formats/stored_password.h"
#include "app/model/formats/stream_fields.h"
#include "app/model/formats/text_codecs.h"
#include "app/model/product.h"
#include "app/model/util/files.h"

namespace veldomark::app {
namespace {

/// Builds from 118 to 128 wrote an integer and four extended numbers after the format; up to 118, no layer.
constexpr int kFirstBuildWithSpareBlock = 118;
constexpr int kLastBuildWithSpareBlock = 128;
constexpr int kSpareBlockBytes = 4 + 4 * 10;

template <typename Choice>
Choice ChoiceOf(int32_t stored, Choice last) {
  return stored >= 0 && stored <= static_cast<int>(last) ? static_cast<Choice>(stored) : Choice{};
}

/// Bytes held as a compressed text: the one lossless byte map, so that binary data survive.
QString PackBytes(std::string_view bytes) { return CompressText(AnsiToText(bytes)); }
std::optional<std::string> UnpackBytes(const QString& packed) {
  const auto text = DecompressText(packed);
  return text ? std::optional(TextToAnsi(*text)) : std::nullopt;
}

QString PackedImage(const SignatureSettings& settings) {
  const QImage picture =
      QImage::fromData(reinterpret_cast<const uchar*>(settings.image.data()), static_cast<int>(settings.image.size()));
  return picture.isNull() ? QString() : CompressText(PictureToText(picture));
}

}  // namespace

std::optional<std::string> SignatureTemplate::Save(const SignatureSettings& settings, bool standalone,
                                                   TemplateOrigin origin, const QString& key) {
  QString id = settings.key_file;
  if (standalone) {
    const auto bytes = settings.KeyBytes();
    if (!bytes) return std::nullopt;
    id = PackBytes(*bytes);
  }
  const bool from_document = origin == TemplateOrigin::kDocument;
  std::string out;
  StreamWriteAnsiString(out, kFileVersion);
  StreamWriteInteger(out, AppBuild());
  StreamWriteInteger(out, standalone ? 1 : 0);
  StreamWriteInteger(out, static_cast<int32_t>(origin));
  StreamWriteString(out, id);
  StreamWriteString(out, EncryptStoredPassword(settings.key_password, key));
  for (const QString* text : {&settings.field_name, &settings.reason, &settings.location, &settings.contact_info}) {
    StreamWriteString(out, *text);
  }
  StreamWriteInteger(out, from_document ? static_cast<int32_t>(settings.key_set) : 0);
  StreamWriteInteger(out, from_document ? static_cast<int32_t>(settings.format) : 0);
  StreamWriteInteger(out, from_document ? static_cast<int32_t>(settings.layer) : 0);
  QString image;
  if (from_document) image = standalone ? PackedImage(settings) : settings.image_file;
  StreamWriteString(out, image);
  StreamWriteString(out, from_document ? settings.image_type : QString());
  return out;
}

std::optional<SignatureSettings> SignatureTemplate::Load(std::string_view bytes, const QString& key) {
  FieldReader in(bytes);
  StreamReadAnsiString(in);
  const int build = StreamReadInteger(in);
  const bool standalone = StreamReadInteger(in) == 1;
  const auto origin = static_cast<TemplateOrigin>(StreamReadInteger(in) == 1);
  const QString id = StreamReadString(in);
  const QString password = DecryptStoredPassword(StreamReadString(in), key);
  SignatureSettings settings;
  for (QString* text : {&settings.field_name, &settings.reason, &settings.location, &settings.contact_info}) {
    *text = StreamReadString(in);
  }
  settings.key_set = ChoiceOf(StreamReadInteger(in), KeySet::kMachine);
  settings.format = ChoiceOf(StreamReadInteger(in), SigningFormat::kDetachedSha512);
  if (build >= kFirstBuildWithSpareBlock && build <= kLastBuildWithSpareBlock) in.Take(kSpareBlockBytes);
  if (build > kFirstBuildWithSpareBlock) settings.layer = ChoiceOf(StreamReadInteger(in), ImageLayer::kN2);
  const QString image = StreamReadString(in);
  const QString image_type = StreamReadString(in);
  if (in.Failed()) return std::nullopt;

  if (standalone && !id.isEmpty()) {
    settings.embedded_key = UnpackBytes(id);
    if (!settings.embedded_key) return std::nullopt;
  } else if (!standalone && !id.isEmpty() && QFileInfo(id).isFile()) {
    settings.key_file = id;
  }
  if (settings.HasKey()) settings.key_password = password;

  if (origin == TemplateOrigin::kDocument && !image.isEmpty()) {
    if (!standalone) {
      if (const auto file = ReadFileBytes(image)) settings.image = *file, settings.image_file = image;
    } else if (const auto text = DecompressText(image)) {
      const QImage picture = TextToPicture(*text);
      if (!picture.isNull()) settings.image = BitmapToPNG(picture, WhiteIs::kOpaque);
    }
  }
  // A picture kept in the template itself comes back as a PNG file.
  if (settings.HasImage()) settings.image_type = standalone ? QString("PNG") : image_type;
  return settings;
}

}  // namespace veldomark::app
