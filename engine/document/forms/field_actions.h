// What a field does when it is used, and what signing it locks.
//
// A trigger is a key of the additional actions, "AA". Those of the value (K, F, V and C) belong to the field, and all
// others to its widgets. "U", a click, stands for the main action, "A", except where a function says otherwise.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/objects.h"

namespace veldomark {

class TPDFField;

/// The additional action of a trigger, "U" included; the main action for an empty one. Null when there is none.
TPDFDictionary* GetAction(TPDFField& field, std::string_view trigger);

enum class ScriptStorage { kString, kCompressedStream };

void AddJavaScriptAction(TPDFField& field, std::string_view trigger, std::u16string_view script, ScriptStorage storage);
std::u16string GetJavaScriptAction(TPDFField& field, std::string_view trigger);

void AddWebLinkAction(TPDFField& field, std::string_view trigger, std::u16string_view link);
std::u16string GetWebLinkAction(TPDFField& field, std::string_view trigger);

void AddSubmitAction(TPDFField& field, std::string_view trigger, std::u16string_view link, std::optional<int> flags);
/// The address of the main action; empty for any trigger but "U".
std::u16string GetSubmitActionString(TPDFField& field, std::string_view trigger);

/// Always an additional action.
void AddResetAction(TPDFField& field, std::string_view trigger);

enum class LockAction { kAll = 1, kInclude, kExclude };

/// `field_names` are full titles; kAll has no use for them.
void SetLockAction(TPDFField& field, LockAction action, std::span<const std::u16string> field_names);

/// The field's signature dictionary; one with placeholders is made when there is none.
TPDFDictionary& GetSigValue(TPDFField& field);
/// Sets an entry of it to a string. The key "ExtraCert" appends a certificate to "Cert" instead.
void SetSigKeyValue(TPDFField& field, std::string_view key, std::string_view value);

}  // namespace veldomark
