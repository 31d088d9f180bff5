// The "XFA" entry of a form: one stream, or an array of named packets.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/objects.h"

namespace veldomark {

class TPDFXFA;

/// The XML is parsed when a field is first asked for. Edits of fields reach the entry only with `UpdateXFA`. Names and
/// values are UTF-8; see TPDFXFA for the names of fields.
class FormXFA {
 public:
  explicit FormXFA(TPDFDictionary& form);
  ~FormXFA();

  // The entry. An empty key stands for the single stream.

  bool SingleXFAStream() const { return form_.Find<TPDFStream>("XFA") != nullptr; }
  std::string GetXFA(std::string_view key) const;
  /// A packet replaces a single stream, and a single stream all packets.
  void SetXFA(std::string_view key, std::string xml);
  std::string GetCompleteXFA() const;
  void SetCompleteXFA(std::string xml);
  void RemoveXFAEntries();

  /// Writes back what has been edited, and nothing else.
  void UpdateXFA();
  /// The same, and has the entry parsed again on the next need.
  void Close();

  // The fields. Without usable XML, getters give nothing and setters false.

  std::string GetXFAFormFieldValue(std::string_view name);
  const std::vector<std::string>& GetXFAFormFieldNames();
  /// These two are false also when there is no such field.
  bool SetXFAFormFieldValue(std::string_view name, std::string_view value);
  bool SetXFAFormFieldAttribute(std::string_view name, const std::string& attribute, std::string_view value);

  /// A field whose widget is of no kind that has a border is left alone. A width that is not above 0 hides the border.
  bool SetXFAFormFieldBorderWidth(std::string_view name, double width);
  bool SetXFAFormFieldBorderColor(std::string_view name, double red, double green, double blue);
  bool SetXFAFormFieldBorderPresence(std::string_view name, std::string_view presence);

 private:
  TPDFXFA* CreateXFA();
  TPDFStream* FindPacket(std::string_view key) const;
  void WritePacket(std::string_view key, std::string xml);
  /// `below` leads from the border to the element that gets the attribute.
  bool SetBorderAttribute(std::string_view name, std::initializer_list<std::string_view> below,
                          const std::string& attribute, std::string_view value);

  TPDFDictionary& form_;
  std::unique_ptr<TPDFXFA> xfa_;
  std::optional<std::vector<std::string>> field_names_;
};

}  // namespace veldomark
