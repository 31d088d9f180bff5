// The PDF object model. Every object is made by a store (structure.h) and lives until that store is cleared, so a
// pointer to one only borrows, and stays valid when the object is dropped from its container. One direct object may be
// held in several places; a change made in place shows in all of them.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/system/geometry.h"

namespace veldomark {

class TPDFArray;
class TPDFDictionary;
class TPDFIndRef;
class TPDFStructure;

enum class ObjectKind : uint8_t { kNull, kBoolean, kNumeric, kString, kName, kArray, kDictionary, kStream, kIndRef };

/// The number and generation of an indirect object.
struct ObjectId {
  int number = 0;
  int generation = 0;

  friend constexpr auto operator<=>(ObjectId, ObjectId) = default;
};

class TPDFObject {
 public:
  TPDFObject(const TPDFObject&) = delete;
  TPDFObject& operator=(const TPDFObject&) = delete;

  ObjectKind Kind() const { return kind_; }
  TPDFStructure& Owner() const { return *owner_; }

  /// Whether this is the value of an indirect object; Id() is then its number.
  bool IsIndirect() const { return indirect_; }
  ObjectId Id() const { return id_; }
  /// For object tables: records the number under which they hold this object.
  void Own(ObjectId id) {
    id_ = id;
    indirect_ = true;
  }

  /// Whether this object, or a direct object inside it, was made or changed since it was parsed.
  bool HasChanged() const;
  /// Sets this object's own mark only.
  void SetChanged(bool changed) { changed_ = changed; }
  /// Clears the mark of this object and of every direct object inside it.
  void ClearChanges();

  /// The object in PDF syntax, without "obj" and "endobj".
  std::string Output() const;
  void Output(std::string& out) const;

 protected:
  TPDFObject(TPDFStructure& owner, ObjectKind kind) : owner_(&owner), kind_(kind) {}
  ~TPDFObject() = default;

  /// What a container stores for `value`: a reference when it is an indirect object, a null object for a null pointer.
  TPDFObject* Storable(TPDFObject* value) const;

 private:
  TPDFStructure* owner_;
  ObjectId id_;
  ObjectKind kind_;
  bool indirect_ = false;
  bool changed_ = true;
};

/// The object as a T; null when it is of another kind, or is null itself. References are not followed.
template <typename T>
T* As(TPDFObject* object) {
  return object && object->Kind() == T::kKind ? static_cast<T*>(object) : nullptr;
}
template <typename T>
const T* As(const TPDFObject* object) {
  return As<T>(const_cast<TPDFObject*>(object));
}

/// What a reference leads to (null when it dangles); any other object, or a null pointer, is returned as it is.
TPDFObject* Resolve(TPDFObject* object);
template <typename T>
T* Resolve(TPDFObject* object) {
  return As<T>(Resolve(object));
}

/// These follow references, and give nothing when the object is missing or of another kind.
std::optional<double> NumberOf(TPDFObject* object);
std::string_view NameOf(TPDFObject* object);
/// A dictionary itself, or the dictionary of a stream.
TPDFDictionary* DictionaryOf(TPDFObject* object);
/// A text string, or a stream that holds one.
std::u16string TextOf(TPDFObject* object);

/// Calls `visit` with `object` and every direct object inside it, in the order of their text. References are visited
/// but not followed.
void ForEachDirectObject(TPDFObject* object, const std::function<void(TPDFObject&)>& visit);
void ForEachReference(TPDFObject* object, const std::function<void(TPDFIndRef&)>& visit);

class TPDFNull final : public TPDFObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::kNull;

 private:
  friend TPDFStructure;
  explicit TPDFNull(TPDFStructure& owner) : TPDFObject(owner, kKind) {}
};

class TPDFBoolean final : public TPDFObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::kBoolean;

  bool AsBoolean() const { return value_; }
  void SetTo(bool value);

 private:
  friend TPDFStructure;
  TPDFBoolean(TPDFStructure& owner, bool value) : TPDFObject(owner, kKind), value_(value) {}

  bool value_;
};

class TPDFNumeric final : public TPDFObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::kNumeric;

  double AsDouble() const { return value_; }
  /// Rounded half to even; 0 when out of range.
  int AsInteger() const;
  int64_t AsInt64() const;
  void SetTo(double value);

  /// An exact number, such as one read from a file, is written in full; others are rounded to the store's precision.
  bool IsExact() const { return exact_; }

 private:
  friend TPDFStructure;
  TPDFNumeric(TPDFStructure& owner, double value, bool exact)
      : TPDFObject(owner, kKind), exact_(exact), value_(value) {}

  bool exact_;
  double value_;
};

enum class TPDFStringMode : uint8_t { kLiteral, kHex };

struct TextStringOptions {
  bool force_unicode = false;  ///< UTF-16BE even when PDFDocEncoding would do.
  TPDFStringMode mode = TPDFStringMode::kLiteral;
};

class TPDFString final : public TPDFObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::kString;

  std::string_view AsString() const { return value_; }
  std::u16string AsTextString() const;
  void SetTo(std::string_view bytes);
  void SetToTextString(std::u16string_view text, TextStringOptions options = {});

  TPDFStringMode StringMode() const { return mode_; }
  void SetStringMode(TPDFStringMode mode);

 private:
  friend TPDFStructure;
  TPDFString(TPDFStructure& owner, std::string_view bytes, TPDFStringMode mode);

  TPDFStringMode mode_;
  std::pmr::string value_;
};

class TPDFName final : public TPDFObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::kName;

  /// Without the slash. The view lives as long as the store.
  std::string_view Name() const { return value_; }
  void SetTo(std::string_view name);

 private:
  friend TPDFStructure;
  TPDFName(TPDFStructure& owner, std::string_view name);

  std::string_view value_;
};

class TPDFIndRef final : public TPDFObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::kIndRef;

  ObjectId Target() const { return target_; }
  int ObjNum() const { return target_.number; }
  int GenNum() const { return target_.generation; }
  void SetTarget(ObjectId target);

  /// The object referred to, through the store's object table; null when there is none.
  TPDFObject* Obj() const;

 private:
  friend TPDFStructure;
  TPDFIndRef(TPDFStructure& owner, ObjectId target) : TPDFObject(owner, kKind), target_(target) {}

  ObjectId target_;
};

/// Indexes count from 0. One out of range reads as null and changes nothing. Items must belong to the same store; an
/// indirect object is stored as a reference to it.
class TPDFArray final : public TPDFObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::kArray;

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  /// The items as stored, references unresolved.
  std::span<TPDFObject* const> Items() const { return items_; }
  TPDFObject* GetItem(int index) const { return HasIndex(index) ? items_[index] : nullptr; }

  /// The item with a reference followed.
  TPDFObject* At(int index) const { return Resolve(GetItem(index)); }
  template <typename T>
  T* At(int index) const {
    return As<T>(At(index));
  }
  double NumberAt(int index, double fallback = 0) const { return NumberOf(GetItem(index)).value_or(fallback); }
  int IntAt(int index, int fallback = 0) const;
  std::string_view NameAt(int index) const { return NameOf(GetItem(index)); }

  /// Every item as a number; 0 for one that is none.
  std::vector<double> Numbers() const;
  bool AllItemsNumeric() const;
  /// The first four numbers as they stand, not normalised.
  std::optional<Rect> AsRect() const;
  std::optional<Matrix> AsMatrix() const;

  /// The first item that is `object` or leads to it; a reference stands for what it refers to. -1 when none.
  int IndexOf(TPDFObject* object) const;
  /// The first item whose text equals that of `object`; -1 when none.
  int ItemIndexMatch(const TPDFObject* object) const;

  void Add(TPDFObject* item);
  void AddNumber(double value);
  void AddName(std::string_view name);
  void Insert(int index, TPDFObject* item);
  void Replace(int index, TPDFObject* item);
  void Delete(int index);
  /// Removes the items, given as stored, for which `dropped` holds, and returns their count.
  int DeleteIf(const std::function<bool(TPDFObject*)>& dropped);
  void Move(int index, int new_index);
  void Clear();
  void Assign(std::span<TPDFObject* const> items);

 private:
  friend TPDFStructure;
  explicit TPDFArray(TPDFStructure& owner);
  bool HasIndex(int index) const { return static_cast<size_t>(index) < items_.size(); }
  bool StartsWithNumbers(int count) const;

  std::pmr::vector<TPDFObject*> items_;
};

struct TPDFEntry {
  std::string_view key;  ///< Without the slash; lives as long as the store.
  TPDFObject* value;     ///< As stored, never a null pointer.
};

/// Keeps its entries in the order of insertion. Values must belong to the same store; an indirect object is stored as
/// a reference to it.
class TPDFDictionary final : public TPDFObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::kDictionary;

  int Count() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  std::span<const TPDFEntry> Entries() const { return entries_; }
  int FindIndexByKeyName(std::string_view key) const;
  bool Has(std::string_view key) const { return FindIndexByKeyName(key) >= 0; }

  /// The value as stored, a reference unresolved; null when absent.
  TPDFObject* FindRaw(std::string_view key) const;
  /// The value with a reference followed; null when absent or dangling.
  TPDFObject* Find(std::string_view key) const { return Resolve(FindRaw(key)); }
  template <typename T>
  T* Find(std::string_view key) const {
    return As<T>(Find(key));
  }
  TPDFIndRef* FindRef(std::string_view key) const { return As<TPDFIndRef>(FindRaw(key)); }
  /// Descends through dictionaries and streams: FindPath<TPDFStream>({"AP", "N"}).
  TPDFObject* FindPath(std::initializer_list<std::string_view> keys) const;
  template <typename T>
  T* FindPath(std::initializer_list<std::string_view> keys) const {
    return As<T>(FindPath(keys));
  }

  /// Typed values: references are followed, and a missing value or one of another kind gives the fallback or nothing.
  bool BoolValue(std::string_view key, bool fallback = false) const;
  int IntValue(std::string_view key, int fallback = 0) const;
  double NumberValue(std::string_view key, double fallback = 0) const {
    return NumberOf(FindRaw(key)).value_or(fallback);
  }
  std::string_view NameValue(std::string_view key) const { return NameOf(FindRaw(key)); }
  std::u16string TextValue(std::string_view key) const { return TextOf(FindRaw(key)); }
  /// The bytes of a name or a string, or the text of an array.
  std::string StringValue(std::string_view key) const;
  std::vector<double> NumbersValue(std::string_view key) const;
  /// Normalised.
  std::optional<Rect> RectValue(std::string_view key) const;
  /// The identity when missing.
  Matrix MatrixValue(std::string_view key) const;
  std::string_view DictType() const { return NameValue("Type"); }

  /// Sets the key, keeping the place of an entry that it already has.
  void Add(std::string_view key, TPDFObject* value);
  void AddBool(std::string_view key, bool value);
  void AddNumber(std::string_view key, double value);
  void AddName(std::string_view key, std::string_view name);
  void AddString(std::string_view key, std::string_view bytes, TPDFStringMode mode = TPDFStringMode::kLiteral);
  void AddText(std::string_view key, std::u16string_view text, TextStringOptions options = {});
  void AddNumbers(std::string_view key, std::span<const double> values);
  void AddNumbers(std::string_view key, std::initializer_list<double> values);
  void AddRect(std::string_view key, const Rect& rect);
  void AddMatrix(std::string_view key, const Matrix& matrix);
  /// Sets the key to a new, empty container and returns that.
  TPDFDictionary* AddDictionary(std::string_view key);
  TPDFArray* AddArray(std::string_view key);
  /// The container under the key, which is added if the key holds none.
  TPDFDictionary* EnsureDictionary(std::string_view key);
  TPDFArray* EnsureArray(std::string_view key);

  /// Removes the entry; false when there was none.
  bool PurgeKey(std::string_view key);
  void RenameKey(std::string_view old_key, std::string_view new_key);
  void Clear();
  /// Takes the entries of `other`. Values are shared within a store and copied between stores.
  void Assign(const TPDFDictionary& other);
  /// Likewise, but only adds the keys that are missing here.
  void AddDict(const TPDFDictionary& other);

 private:
  friend TPDFStructure;
  using Index = std::pmr::unordered_map<std::string_view, int>;

  explicit TPDFDictionary(TPDFStructure& owner);
  void Append(std::string_view lasting_key, TPDFObject* value);
  void Reindex(int first);

  std::pmr::vector<TPDFEntry> entries_;
  Index* index_ = nullptr;  ///< Only large dictionaries have one.
};

class TPDFStream final : public TPDFObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::kStream;

  /// Never null.
  TPDFDictionary* Dictionary() const { return dictionary_; }
  void SetDict(TPDFDictionary* dictionary);

  /// The data as stored, still encoded. The view lasts until the data is changed.
  std::string_view Stream() const { return data_; }
  /// Replaces the encoded data and sets Length; the filters stay.
  void SetStream(std::string data);
  /// Keeps the first `kept` bytes of the encoded data and appends `tail`, at the cost of the tail alone.
  void ReplaceTail(size_t kept, std::string_view tail);
  /// Replaces the content and the filters: Flate when `compress` is set, else none.
  void SetTo(std::string content, bool compress);
  void SetToTextString(std::u16string_view text, bool compress);

  /// The data with its filters undone, as far as it decodes. Image filters are passed over.
  std::string GetDecodedStream() const;
  /// The first `wanted` bytes of the same, decoding no more than they take: for a reader that can use no more.
  std::string GetDecodedStream(size_t wanted) const;
  std::u16string GetDecodedTextStream() const;

 private:
  friend TPDFStructure;
  TPDFStream(TPDFStructure& owner, TPDFDictionary* dictionary) : TPDFObject(owner, kKind), dictionary_(dictionary) {}
  void HoldData(std::string data);
  void DataChanged();

  TPDFDictionary* dictionary_;
  std::string_view data_;  ///< Of `own_data_`, or of the bytes of the file.
  std::string own_data_;
};

}  // namespace veldomark
