/*
 * Describes a face in a font descriptor and embeds its program there under the key that suits its
 * outline format. `NewFontDescriptor` writes only names and metrics; `EmbedFontProgram` adds the
 * program later and can be called again on the same descriptor. Type 1 programs are first split
 * into three parts, since PDF wants the length of each. Streams go through `SetStreamEntry`, which
 * refills an existing stream instead of adding another.
 */
#include "engine/fonts/writing/font_descriptor.h"

#include "engine/core/structure.h"
#include "engine/core/syntax.h"
#include "engine/fonts/font_description.h"
#include "platform/fonts/font_face.h"
#include "platform/system/byte_order.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

/// The clear text, the enciphered part and the trailer of a Type 1 program.
using Type1Parts = std::array<std::string, 3>;

/// A ".pfb" file is a series of segments, each led by the byte 128, its type and its length.
Type1Parts SplitSegments(std::string_view file) {
  constexpr uint8_t kMarker = 128;
  constexpr uint8_t kBinarySegment = 2;
  constexpr size_t kHeaderSize = 6;
  Type1Parts parts;
  // The end marker of such a file is only two bytes long, so the size test stops there as well as
  // at a truncated header.
  while (file.size() > kHeaderSize && ByteAt(file, 0) == kMarker) {
    // `substr` stops at the end of the file if the stated length runs past it. The step below uses
    // the size actually taken, so it stays in bounds.
    const std::string_view segment = file.substr(kHeaderSize, ReadLittleEndian<uint32_t>(file, 2));
    // Text before the first binary data is the clear part, and text after it is the trailer.
    // Several segments of one kind are joined.
    parts[ByteAt(file, 1) == kBinarySegment ? 1 : parts[1].empty() ? 0 : 2] += segment;
    file.remove_prefix(kHeaderSize + segment.size());
  }
  return parts;
}

/// Without segments, the enciphered part lies between "eexec" and the lines of zeros, perhaps in hexadecimal.
Type1Parts SplitPlainProgram(std::string_view file) {
  constexpr std::string_view kStart = "currentfile eexec";
  // Without the keyword, this and the next two positions all become the file's size, so the whole
  // file counts as clear text.
  const size_t keyword = std::min(file.find(kStart), file.size());
  const size_t begin = std::min(file.find_first_not_of(" \t\r\n", keyword + kStart.size()), file.size());
  const size_t end = std::min(file.find(std::string(64, '0'), begin), file.size());
  const std::string_view cipher = file.substr(begin, end - begin);
  // Binary cipher text has at least one byte among its first four that is not a hexadecimal digit,
  // so four are enough to decide.
  const bool is_hex = std::ranges::all_of(cipher.substr(0, 4), [](uint8_t c) { return HexDigitValue(c) >= 0; });
  return {std::string(file.substr(0, begin)), is_hex ? HexToBytes(cipher) : std::string(cipher),
          std::string(file.substr(end))};
}

void EmbedType1Program(TPDFDictionary& descriptor, std::string_view file, bool compress) {
  const Type1Parts parts = file.starts_with('%') ? SplitPlainProgram(file) : SplitSegments(file);
  // The parts are joined in file order, and "Length1" to "Length3" give their sizes before
  // compression, so that a reader can find the boundaries again.
  TPDFDictionary* stream = SetStreamEntry(descriptor, "FontFile", parts[0] + parts[1] + parts[2], compress);
  for (size_t i = 0; i < parts.size(); ++i) {
    stream->AddNumber("Length" + std::to_string(i + 1), static_cast<double>(parts[i].size()));
  }
}

/// Fonts do not state their stem width, so it is judged from the weight.
int StemWidth(int weight) { return 50 + weight * weight / (65 * 65); }

}  // namespace

std::string BaseFontOfFace(const FontFace& face) {
  // A name made only of spaces becomes empty here and so ends as "Untitled".
  const std::string name = ReplaceAll(face.PostScriptName(), " ", "");
  return name.empty() ? "Untitled" : name;
}

TPDFDictionary* NewFontDescriptor(TPDFStructure& structure, FontFace& face, std::string_view base_font, bool symbolic) {
  const FaceMetrics metrics = face.Metrics();
  FontFlags flags;
  // Sets exactly one of the two flags, as PDF requires.
  flags.Set(symbolic ? FontFlag::kSymbolic : FontFlag::kNonsymbolic);
  flags.Set(FontFlag::kFixedPitch, metrics.fixed_pitch);
  flags.Set(FontFlag::kSerif, metrics.serif);
  flags.Set(FontFlag::kItalic, metrics.italic);

  TPDFDictionary* descriptor = structure.MakeIndirect(structure.NewDictionary());
  descriptor->AddName("Type", "FontDescriptor");
  descriptor->AddName("FontName", base_font);
  descriptor->AddNumber("Flags", flags.bits);
  const Rect& box = metrics.bounds;
  descriptor->AddRect("FontBBox", {std::rint(box.x0), std::rint(box.y0), std::rint(box.x1), std::rint(box.y1)});
  descriptor->AddNumber("ItalicAngle", metrics.italic_angle);
  descriptor->AddNumber("Ascent", std::rint(metrics.ascent));
  descriptor->AddNumber("Descent", std::rint(metrics.descent));
  descriptor->AddNumber("CapHeight", std::rint(metrics.cap_height));
  descriptor->AddNumber("AvgWidth", std::rint(metrics.average_width));
  // A weight of 400 gives 50 + 37 = 87, and 700 gives 50 + 115 = 165; the division drops the
  // fraction.
  descriptor->AddNumber("StemV", StemWidth(metrics.weight));
  return descriptor;
}

void EmbedFontProgram(TPDFDictionary& descriptor, FontFace& face, EmbeddingOptions options) {
  switch (face.Format()) {
    case OutlineFormat::kTrueType:
      // "Length1" is the size of the program before compression, whatever `compress` says.
      SetStreamEntry(descriptor, "FontFile2", std::string(face.Program()), options.compress)
          ->AddNumber("Length1", static_cast<double>(face.Program().size()));
      break;
    case OutlineFormat::kCFF:
      // The bare table needs only PDF 1.3, where a whole OpenType file would need 1.6.
      SetStreamEntry(descriptor, "FontFile3", face.IsSfnt() ? face.Table("CFF ") : std::string(face.Program()),
                     options.compress)
          ->AddName("Subtype", options.for_cid_font ? "CIDFontType0C" : "Type1C");
      break;
    case OutlineFormat::kType1:
      EmbedType1Program(descriptor, face.Program(), options.compress);
      break;
  }
}

TPDFDictionary* SetStreamEntry(TPDFDictionary& holder, std::string_view key, std::string content, bool compress) {
  auto* stream = holder.Find<TPDFStream>(key);
  if (stream) {
    // Refilling keeps the stream's object, so references to it still hold when a font is written
    // again.
    stream->SetTo(std::move(content), compress);
  } else {
    // A PDF stream must be an indirect object, so the holder gets a reference to it.
    stream = holder.Owner().MakeIndirect(holder.Owner().NewStream(std::move(content), compress));
    holder.Add(key, stream);
  }
  return stream->Dictionary();
}

}  // namespace veldomark
