// The object store of one file.
#pragma once

#include <array>
#include <memory_resource>

#include "engine/core/objects.h"
#include "platform/system/numbers.h"

namespace veldomark {

/// Gives a store's references their meaning. The document that owns the store supplies it.
class IndirectObjectTable {
 public:
  virtual ~IndirectObjectTable() = default;

  /// The object of that number, parsed and deciphered; null when there is none.
  virtual TPDFObject* Lookup(ObjectId id) = 0;
  /// Enters an object under a new number.
  virtual ObjectId Insert(TPDFObject* object) = 0;
  /// Takes an object out of the file; references to it dangle from then on.
  virtual void Erase(ObjectId id) = 0;
  /// As Lookup, but an object that has not been needed yet is parsed into `scratch`, whose references this table
  /// then resolves, and is not kept: for a look at many objects that are seldom needed again.
  virtual TPDFObject* Glimpse(ObjectId id, TPDFStructure& /*scratch*/) { return Lookup(id); }
  /// Whether the object is still the one that the file stores under its number: not changed, replaced or made since.
  virtual bool IsAsStored(ObjectId /*id*/) const { return false; }
};

/// Makes objects and frees them all together. Making one costs the same however many there are.
class TPDFStructure {
 public:
  TPDFStructure() = default;
  TPDFStructure(const TPDFStructure&) = delete;
  TPDFStructure& operator=(const TPDFStructure&) = delete;
  ~TPDFStructure() { Clear(); }

  /// Frees every object and resets the precision. The object table stays.
  void Clear();
  size_t ObjectCount() const { return object_count_; }
  /// About what the objects made so far take in memory, the data of streams aside.
  size_t ObjectBytes() const { return counted_.Bytes(); }

  /// The number of decimals with which new and changed numbers are written.
  int PDFPrecNum() const { return precision_; }
  void SetPDFPrecNum(int decimals) { precision_ = decimals; }

  void SetObjectTable(IndirectObjectTable* table) { table_ = table; }
  TPDFObject* Lookup(ObjectId id) const { return table_ ? table_->Lookup(id) : nullptr; }
  TPDFObject* Glimpse(ObjectId id, TPDFStructure& scratch) const {
    return table_ ? table_->Glimpse(id, scratch) : nullptr;
  }
  bool IsAsStored(ObjectId id) const { return table_ && table_->IsAsStored(id); }
  /// A new reference to `object`, which becomes an indirect object unless it is one. The store needs an object table.
  TPDFIndRef* NewObjRef(TPDFObject* object);
  /// As NewObjRef, but returns the object: containers store an indirect object as a reference by themselves.
  template <typename T>
  T* MakeIndirect(T* object) {
    Register(object);
    return object;
  }
  void DeleteIndObj(ObjectId id);

  TPDFNull* NewNull();
  TPDFBoolean* NewBoolean(bool value);
  TPDFNumeric* NewNumeric(double value);
  /// A number that is written in full, whatever the precision.
  TPDFNumeric* NewExactNumeric(double value);
  TPDFName* NewName(std::string_view name);
  TPDFString* NewString(std::string_view bytes, TPDFStringMode mode = TPDFStringMode::kLiteral);
  TPDFString* NewTextString(std::u16string_view text, TextStringOptions options = {});
  TPDFArray* NewArray(std::span<TPDFObject* const> items = {});
  TPDFArray* NewArray(std::initializer_list<TPDFObject*> items);
  TPDFArray* NewIntArray(std::span<const int> values);
  TPDFArray* NewDoubleArray(std::span<const double> values);
  TPDFArray* NewDoubleArray(std::initializer_list<double> values);
  TPDFDictionary* NewDictionary(std::span<const TPDFEntry> entries = {});
  /// With Length, and Filter when it is compressed.
  TPDFStream* NewStream(std::string content, bool compress);
  TPDFStream* NewTextStream(std::u16string_view text, bool compress);
  /// Takes encoded data and its dictionary as they are; Length is not touched.
  TPDFStream* NewStreamWithDict(std::string data, TPDFDictionary* dictionary);
  /// Likewise without a copy: the bytes must outlive the object.
  TPDFStream* NewStreamOver(std::string_view data, TPDFDictionary* dictionary);
  TPDFIndRef* NewIndirectRef(ObjectId target);

  /// Gives the object of this store that is to stand for a reference in a copy.
  using ReferenceMapper = std::function<TPDFObject*(const TPDFIndRef&)>;
  /// A direct copy, in this store, of an object of any store with all that it holds directly. References keep their
  /// numbers unless there is a mapper.
  TPDFObject* Copy(const TPDFObject* source, const ReferenceMapper& map_reference = {});
  template <typename T>
  T* Clone(const T* source) {
    return As<T>(Copy(source));
  }

  struct Decoded {
    TPDFObject* object;  ///< Never a null pointer: malformed text gives a null object.
    size_t length;       ///< The bytes consumed, leading white space and comments included.
  };
  /// Parses the object at the start of `source`. Neither "obj" nor stream data is read. It comes back unchanged, in
  /// the sense of HasChanged(), and does not refer to `source`.
  Decoded DecodeWithLength(std::string_view source);
  TPDFObject* Decode(std::string_view source) { return DecodeWithLength(source).object; }

 private:
  friend TPDFArray;
  friend TPDFDictionary;
  friend TPDFName;
  friend TPDFString;

  template <typename T, typename... Arguments>
  T* Make(Arguments... arguments);
  void Register(TPDFObject* object);
  /// A copy of the text that lives as long as the store. Recurring names share one.
  std::string_view Intern(std::string_view name);

  /// Counts what the arena takes from the heap.
  class CountedResource final : public std::pmr::memory_resource {
   public:
    size_t Bytes() const { return bytes_; }

   private:
    void* do_allocate(size_t bytes, size_t alignment) override {
      void* block = std::pmr::new_delete_resource()->allocate(bytes, alignment);
      bytes_ += bytes;
      return block;
    }
    void do_deallocate(void* block, size_t bytes, size_t alignment) override {
      std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
      bytes_ -= bytes;
    }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

    size_t bytes_ = 0;
  };

  CountedResource counted_;
  /// Objects and all that they hold lie here and need no destructor; only the data of streams lies outside.
  std::pmr::monotonic_buffer_resource arena_{&counted_};
  std::vector<TPDFStream*> streams_;
  std::array<std::string_view, 512> recent_names_;
  std::vector<uint16_t> named_slots_;  // Those of `recent_names_` in use: a store cleared per object clears only them.
  IndirectObjectTable* table_ = nullptr;
  size_t object_count_ = 0;
  int precision_ = kDefaultDecimals;
};

}  // namespace veldomark
