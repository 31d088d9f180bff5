#include "engine/content/annotations/annotation_data.h"

#include "engine/core/objects.h"
#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

/// PDF has signed, big-endian samples. WAVE has little-endian ones, which are unsigned when they have 8 bits.
void ConvertSamples(std::string& samples, int bits) {
  if (bits == 8) {
    for (char& sample : samples) sample = static_cast<char>(sample ^ 0x80);
  } else {
    for (size_t i = 0; i + 1 < samples.size(); i += 2) std::swap(samples[i], samples[i + 1]);
  }
}

void AppendChunk(std::string& out, std::string_view id, std::string_view data) {
  out += id;
  AppendLittleEndian(out, static_cast<uint32_t>(data.size()));
  out += data;
  if (data.size() % 2 != 0) out += '\0';
}

std::string PcmFormat(uint32_t rate, uint16_t channels, uint16_t bits) {
  constexpr uint16_t kPcm = 1;
  const uint16_t frame_size = channels * bits / 8;
  std::string format;
  AppendLittleEndian(format, kPcm);
  AppendLittleEndian(format, channels);
  AppendLittleEndian(format, rate);
  AppendLittleEndian(format, rate * frame_size);
  AppendLittleEndian(format, frame_size);
  AppendLittleEndian(format, bits);
  return format;
}

}  // namespace

TPDFStream* EmbeddedStreamOf(const TPDFDictionary* specification) {
  if (!specification) return nullptr;
  auto* stream = specification->FindPath<TPDFStream>({"EF", "F"});
  return stream ? stream : specification->FindPath<TPDFStream>({"EF", "UF"});
}

std::u16string GetEmbeddedFileName(const TPDFDictionary& annotation) {
  auto* name = annotation.FindPath<TPDFString>({"FS", "F"});
  auto* unicode = annotation.FindPath<TPDFString>({"FS", "UF"});
  const bool lost_characters = name && unicode && name->AsString().find('?') != std::string_view::npos;
  return TextOf(name && !lost_characters ? name : unicode);
}

std::string GetAttachedFile(const TPDFDictionary& annotation) {
  const TPDFStream* stream = EmbeddedStreamOf(annotation.Find<TPDFDictionary>("FS"));
  return stream ? stream->GetDecodedStream() : "";
}

std::string GetSoundSamples(const TPDFDictionary& annotation) {
  const auto* sound = annotation.Find<TPDFStream>("Sound");
  return sound ? sound->GetDecodedStream() : "";
}

std::string GetSoundAsWave(const TPDFDictionary& annotation) {
  const auto* sound = annotation.Find<TPDFStream>("Sound");
  if (!sound) return {};
  const TPDFDictionary& format = *sound->Dictionary();
  const int rate = format.IntValue("R");
  const int channels = format.IntValue("C", 1);
  const int bits = format.IntValue("B", 8);
  if (rate <= 0 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || format.NameValue("E") != "Signed") {
    return {};
  }
  std::string samples = sound->GetDecodedStream();
  ConvertSamples(samples, bits);
  std::string body = "WAVE";
  AppendChunk(body, "fmt ", PcmFormat(rate, channels, bits));
  AppendChunk(body, "data", samples);
  std::string file;
  AppendChunk(file, "RIFF", body);
  return file;
}

}  // namespace veldomark
