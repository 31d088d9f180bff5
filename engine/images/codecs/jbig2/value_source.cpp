/*
 * Implements the two codings behind `ValueSource`, so that the callers need not know which is in
 * use. The arithmetic source draws everything, refinement pixels included, from one running
 * decoder. The Huffman source reads codes from the shared reader and takes each refinement as a
 * separate block of bytes.
 */
#include "engine/images/codecs/jbig2/value_source.h"

namespace veldomark::jbig2 {

std::optional<int64_t> ArithmeticSource::ReadOrEnd(Value kind) {
  return integers_[static_cast<size_t>(kind)].Decode(decoder_);
}

size_t ArithmeticSource::ReadSymbolId() { return ids_.Decode(decoder_); }

int64_t ArithmeticSource::ReadOffsetInStrip(int log_strip_size) {
  // A strip of one row leaves nothing to choose, so no value is read.
  return log_strip_size == 0 ? 0 : offset_in_strip_.Decode(decoder_).value_or(0);
}

bool ArithmeticSource::ReadRefinementFlag() { return refinement_flag_.Decode(decoder_).value_or(0) != 0; }

void ArithmeticSource::ReadRefinement(const RefinementCoding& coding, const Reference& reference, Contexts& contexts,
                                      Bilevel& result) {
  DecodeRefinementRegion(coding, reference, decoder_, contexts, result);
}

std::string_view HuffmanSource::ReadBlock(int64_t size) {
  bits_.AlignToByte();
  const std::string_view rest = bits_.RemainingBytes();
  Require(size >= 0 && size <= std::ssize(rest), "block cut short");
  // Passes over the whole block, however much of it its decoder uses.
  bits_.Skip(size * 8);
  return rest.substr(0, size);
}

std::optional<int64_t> HuffmanSource::ReadOrEnd(Value kind) {
  return tables_[static_cast<size_t>(kind)]->Decode(bits_);
}

size_t HuffmanSource::ReadSymbolId() {
  return id_table_ ? id_table_->Decode(bits_).value_or(0) : bits_.Read(id_length_);
}

void HuffmanSource::ReadRefinement(const RefinementCoding& coding, const Reference& reference, Contexts& contexts,
                                   Bilevel& result) {
  // The size is read before the block is aligned. Each block gets a new decoder, but the contexts
  // carry over.
  ArithmeticDecoder decoder(ReadBlock(Read(Value::kRefinementSize)));
  DecodeRefinementRegion(coding, reference, decoder, contexts, result);
}

}  // namespace veldomark::jbig2
