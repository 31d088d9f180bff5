#include "app/model/formats/tree_stream.h"

#include "app/model/formats/stream_fields.h"
#include "app/model/formats/text_codecs.h"

namespace veldomark::app {
namespace {

enum class ChunkType { kNode = 1, kBase = 2, kCaption = 3, kUserData = 4 };

constexpr QStringView kHeader = u"\u2045VT\u0002 \u2046";
constexpr qsizetype kVersionUnit = 3;
constexpr int kMaxDepth = 200;
constexpr int kNodeHeight = 18;
// What follows a node's height: states (initialised, visible), alignment, check state and type, and a reserved word.
constexpr std::string_view kBaseTail("\x81\x00\x32\x00\x00\x00\x00\x00\x00", 9);
constexpr size_t kVersion1BaseTail = 4;

struct Chunk {
  ChunkType type;
  std::string_view body;
};

void WriteChunk(std::string& stream, ChunkType type, std::string_view body) {
  StreamWriteInteger(stream, static_cast<int>(type));
  StreamWriteAnsiString(stream, body);
}

void WriteNode(std::string& stream, const TreeStreamNode& node) {
  std::string base;
  StreamWriteInteger(base, static_cast<int>(node.children.size()));
  StreamWriteInteger(base, kNodeHeight);
  base += kBaseTail;
  for (const TreeStreamNode& child : node.children) WriteNode(base, child);

  std::string chunks;
  WriteChunk(chunks, ChunkType::kBase, base);
  if (!node.payload.empty()) WriteChunk(chunks, ChunkType::kUserData, node.payload);
  if (!node.caption.isEmpty()) WriteChunk(chunks, ChunkType::kCaption, TextToUtf16Bytes(node.caption));
  WriteChunk(stream, ChunkType::kNode, chunks);
}

std::optional<Chunk> ReadChunk(FieldReader& stream) {
  const auto type = static_cast<ChunkType>(StreamReadInteger(stream));
  const std::string_view body = stream.Take(static_cast<uint32_t>(StreamReadInteger(stream)));
  return stream.Failed() ? std::nullopt : std::optional(Chunk{type, body});
}

bool ReadNode(FieldReader& stream, int version, int depth, TreeStreamNode& node);

bool ReadChildren(FieldReader base, int version, int depth, TreeStreamNode& node) {
  const auto count = static_cast<uint32_t>(StreamReadInteger(base));
  base.Take(sizeof(int32_t) + (version < 2 ? kVersion1BaseTail : kBaseTail.size()));
  for (uint32_t i = 0; i < count; ++i) {
    if (!ReadNode(base, version, depth + 1, node.children.emplace_back())) return false;
  }
  return !base.Failed();
}

bool ReadNode(FieldReader& stream, int version, int depth, TreeStreamNode& node) {
  const auto whole = ReadChunk(stream);
  if (!whole || whole->type != ChunkType::kNode || depth > kMaxDepth) return false;
  for (FieldReader chunks(whole->body); chunks.Remaining() > 0;) {
    const auto chunk = ReadChunk(chunks);
    if (!chunk) return false;
    if (chunk->type == ChunkType::kBase && !ReadChildren(FieldReader(chunk->body), version, depth, node)) return false;
    if (chunk->type == ChunkType::kUserData) node.payload = chunk->body;
    if (chunk->type == ChunkType::kCaption) node.caption = Utf16BytesToText(chunk->body);
  }
  return true;
}

std::optional<int> ReadVersion(FieldReader& stream) {
  const QString header = Utf16BytesToText(stream.Take(kHeader.size() * 2));
  if (!header.startsWith(kHeader.first(kVersionUnit)) || !header.endsWith(kHeader.back())) return std::nullopt;
  const int version = header[kVersionUnit].unicode();
  return version <= 2 ? std::optional(version) : std::nullopt;
}

}  // namespace

std::string SaveTreeStream(const std::vector<TreeStreamNode>& nodes) {
  std::string stream = TextToUtf16Bytes(kHeader.toString());
  StreamWriteInteger(stream, static_cast<int>(nodes.size()));
  for (const TreeStreamNode& node : nodes) WriteNode(stream, node);
  return stream;
}

std::optional<std::vector<TreeStreamNode>> LoadTreeStream(std::string_view bytes) {
  FieldReader stream(bytes);
  const auto version = ReadVersion(stream);
  if (!version) return std::nullopt;
  const bool counted = *version == 2;
  const auto count = counted ? static_cast<uint32_t>(StreamReadInteger(stream)) : 0;

  std::vector<TreeStreamNode> nodes;
  while (counted ? nodes.size() < count : stream.Remaining() > 0) {
    if (!ReadNode(stream, *version, 0, nodes.emplace_back())) return std::nullopt;
  }
  return nodes;
}

}  // namespace veldomark::app
