// Digital signatures: in one call, or by a process that is set up step by step.
#include "engine/api/facade_state.h"
#include "engine/document/signing/sign_process.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using Process = TZaltoPDFSignProcess;

int NewProcess(FacadeState& state, DataSource source, std::u16string_view password) {
  auto process = std::make_unique<Process>();
  process->source = std::move(source);
  process->source_password = password;
  return state.Keep(std::move(process));
}

/// Applies `change` to the process; 0 when the ID names none.
template <class Change>
int Configure(const FacadeState& state, int id, Change change) {
  auto* process = state.IDToObject<Process>(id);
  if (process) change(*process);
  return process != nullptr;
}

int SetPFX(const FacadeState& state, int id, DataSource pfx, std::u16string_view password) {
  return Configure(state, id, [&](Process& process) {
    process.pfx = std::move(pfx);
    process.pfx_password = password;
  });
}

int SetFieldImage(const FacadeState& state, int id, DataSource image, int options) {
  return Configure(state, id, [&](Process& process) {
    process.field_image = std::move(image);
    process.field_image_options = options;
  });
}

SignResult Run(Process* process, const SignTarget& target) {
  return process ? Guarded([&] { return process->Sign(target); }) : SignResult::kNotRun;
}

}  // namespace

int TZaltoPDF::SignFile(std::u16string_view input_file_name, std::u16string_view open_password,
                        std::u16string_view signature_field_name, std::u16string_view output_file_name,
                        std::u16string_view pfx_file_name, std::u16string_view pfx_password, std::u16string_view reason,
                        std::u16string_view location, std::u16string_view contact_info) {
  if (!signature_field_name.empty() && output_file_name == input_file_name)
    return static_cast<int>(SignResult::kCannotWrite);
  Process process;
  process.source = WideToPath(input_file_name);
  process.source_password = open_password;
  process.refuses_need_appearances = false;
  process.pfx = WideToPath(pfx_file_name);
  process.pfx_password = pfx_password;
  process.field_name = signature_field_name;
  process.details.reason = reason;
  process.details.location = location;
  process.details.contact_info = contact_info;
  return static_cast<int>(
      Run(&process, output_file_name.empty() ? SignTarget(InPlace()) : WideToPath(output_file_name)));
}

int TZaltoPDF::NewSignProcessFromFile(std::u16string_view input_file, std::u16string_view password) {
  return FileExists(WideToPath(input_file)) ? NewProcess(*state_, WideToPath(input_file), password) : 0;
}

int TZaltoPDF::NewSignProcessFromStream(Stream& input_stream, std::u16string_view password) {
  return NewProcess(*state_, &input_stream, password);
}

int TZaltoPDF::NewSignProcessFromString(std::string source, std::u16string_view password) {
  return NewProcess(*state_, std::move(source), password);
}

int TZaltoPDF::SetSignProcessField(int sign_process_id, std::u16string_view signature_field_name) {
  return Configure(*state_, sign_process_id, [&](Process& process) { process.field_name = signature_field_name; });
}

int TZaltoPDF::SetSignProcessPassthrough(int sign_process_id, int signature_length) {
  return Configure(*state_, sign_process_id, [&](Process& process) { process.passthrough_length = signature_length; });
}

int TZaltoPDF::SetSignProcessPFXFromFile(int sign_process_id, std::u16string_view pfx_file_name,
                                         std::u16string_view pfx_password) {
  return SetPFX(*state_, sign_process_id, WideToPath(pfx_file_name), pfx_password);
}

int TZaltoPDF::SetSignProcessPFXFromStream(int sign_process_id, Stream& input_stream,
                                           std::u16string_view pfx_password) {
  return SetPFX(*state_, sign_process_id, &input_stream, pfx_password);
}

int TZaltoPDF::SetSignProcessPFXFromString(int sign_process_id, std::string source, std::u16string_view pfx_password) {
  return SetPFX(*state_, sign_process_id, std::move(source), pfx_password);
}

int TZaltoPDF::SetSignProcessInfo(int sign_process_id, std::u16string_view reason, std::u16string_view location,
                                  std::u16string_view contact_info) {
  return Configure(*state_, sign_process_id, [&](Process& process) {
    process.details.reason = reason;
    process.details.location = location;
    process.details.contact_info = contact_info;
  });
}

int TZaltoPDF::SetSignProcessFieldImageFromFile(int sign_process_id, std::u16string_view image_file_name, int options) {
  return SetFieldImage(*state_, sign_process_id, WideToPath(image_file_name), options);
}

int TZaltoPDF::SetSignProcessFieldImageFromStream(int sign_process_id, Stream& input_stream, int options) {
  return SetFieldImage(*state_, sign_process_id, &input_stream, options);
}

int TZaltoPDF::SetSignProcessFieldImageFromString(int sign_process_id, std::string source, int options) {
  return SetFieldImage(*state_, sign_process_id, std::move(source), options);
}

int TZaltoPDF::SetSignProcessFieldBounds(int sign_process_id, double left, double top, double width, double height) {
  const Rect bounds = {left, top - height, left + width, top};
  return Configure(*state_, sign_process_id, [&](Process& process) { process.field_bounds = bounds; });
}

int TZaltoPDF::SetSignProcessSubFilter(int sign_process_id, int sub_filter) {
  using enum DigestAlgorithm;
  constexpr DigestAlgorithm kHashes[] = {kSHA1, kSHA1, kSHA256, kSHA384, kSHA512};
  if (sub_filter < 1 || sub_filter > std::ssize(kHashes)) return 0;
  return Configure(*state_, sign_process_id, [&](Process& process) {
    process.details.sub_filter = sub_filter == 1 ? "adbe.pkcs7.sha1" : "adbe.pkcs7.detached";
    process.detached_hash = kHashes[sub_filter - 1];
  });
}

int TZaltoPDF::SetSignProcessKeyset(int sign_process_id, int keyset_id) {
  return (keyset_id == 1 || keyset_id == 2) && state_->IDToObject<Process>(sign_process_id);
}

int TZaltoPDF::SetSignProcessFieldPage(int sign_process_id, int signature_page) {
  return Configure(*state_, sign_process_id, [&](Process& process) { process.field_page = signature_page; });
}

int TZaltoPDF::SetSignProcessFieldLocked(int sign_process_id, int lock_field_after_sign) {
  return Configure(*state_, sign_process_id,
                   [&](Process& process) { process.field_locked = lock_field_after_sign != 0; });
}

int TZaltoPDF::SetSignProcessCustomSubFilter(int sign_process_id, std::u16string_view sub_filter) {
  return Configure(*state_, sign_process_id,
                   [&](Process& process) { process.details.sub_filter = WideToAnsi(sub_filter); });
}

int TZaltoPDF::SetSignProcessCustomDict(int sign_process_id, std::u16string_view key, std::u16string_view new_value,
                                        int storage_type) {
  return Configure(*state_, sign_process_id, [&](Process& process) {
    process.details.custom_entries.push_back(
        {WideToAnsi(key), std::u16string(new_value), static_cast<CustomStorage>(storage_type)});
  });
}

int TZaltoPDF::SetSignProcessImageLayer(int sign_process_id, std::u16string_view layer_name) {
  if (layer_name.empty()) return 0;
  return Configure(*state_, sign_process_id, [&](Process& process) { process.field_layers.image_layer = layer_name; });
}

int TZaltoPDF::AddSignProcessOverlayText(int sign_process_id, double x_pos, double y_pos, double text_size,
                                         std::u16string_view layer_name, std::u16string_view overlay_text) {
  if (layer_name.empty()) return 0;
  return Configure(*state_, sign_process_id, [&](Process& process) {
    process.field_layers.text_items.push_back(
        {x_pos, y_pos, text_size, std::u16string(layer_name), std::u16string(overlay_text)});
  });
}

int TZaltoPDF::SetSignProcessAppearanceFromString(int sign_process_id, std::u16string_view layer_name,
                                                  std::string_view source) {
  if (layer_name.empty()) return 0;
  return Configure(*state_, sign_process_id, [&](Process& process) {
    process.field_layers.appearance_layer = layer_name;
    process.field_layers.appearance_data = source;
  });
}

int TZaltoPDF::SetSignProcessFieldMetadata(int sign_process_id, std::u16string_view xmp) {
  return Configure(*state_, sign_process_id, [&](Process& process) { process.field_xmp = xmp; });
}

int TZaltoPDF::SetSignProcessOptions(int sign_process_id, int option_id, int option_value) {
  if (option_id != 1 && option_id != 2) return 0;
  return Configure(*state_, sign_process_id, [&](Process& process) {
    (option_id == 1 ? process.certifies : process.preserves_signature_value) = option_value == 1;
  });
}

int TZaltoPDF::EndSignProcessToFile(int sign_process_id, std::u16string_view output_file) {
  Run(state_->IDToObject<Process>(sign_process_id), WideToPath(output_file));
  return 0;
}

int TZaltoPDF::EndSignProcessToStream(int sign_process_id, Stream& output_stream) {
  Run(state_->IDToObject<Process>(sign_process_id), &output_stream);
  return 0;
}

std::string TZaltoPDF::EndSignProcessToString(int sign_process_id) {
  MemoryStream output;
  return Run(state_->IDToObject<Process>(sign_process_id), &output) == SignResult::kSigned ? output.TakeBytes() : "";
}

int TZaltoPDF::GetSignProcessResult(int sign_process_id) {
  const auto* process = state_->IDToObject<Process>(sign_process_id);
  return process ? static_cast<int>(process->result) : 0;
}

int TZaltoPDF::GetSignProcessByteRange(int sign_process_id, int array_position) {
  const auto* process = state_->IDToObject<Process>(sign_process_id);
  if (!process || array_position < 1 || array_position > 8) return 0;
  return static_cast<int>(process->byte_range[(array_position - 1) % 4] >> (array_position > 4 ? 32 : 0));
}

int TZaltoPDF::ReleaseSignProcess(int sign_process_id) { return state_->Release<Process>(sign_process_id); }

}  // namespace veldomark
