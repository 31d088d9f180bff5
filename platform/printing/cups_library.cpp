/*
 * Binds the CUPS functions at run time and wraps one of its destinations in an object that owns
 * it. Cups::Get fills the function table once, and every later call goes through those pointers.
 * CupsDestination::Find needs that table first, then hands out an object that fetches the detailed
 * description when first needed and frees what it holds at the end.
 */
#include "platform/printing/cups_library.h"

#include <optional>

#include "platform/system/shared_library.h"

namespace veldomark {
namespace {

std::optional<Cups> Bind() {
  // Static, because the function pointers taken from the library are used long after this call.
  static const auto library = SharedLibrary::Load("libcups.so.2");
  if (!library) return std::nullopt;
  Cups functions;
  bool complete = true;
// One missing function voids the whole table, so callers need not test single pointers.
#define VELDOMARK_CUPS_BIND(name) complete &= library->Bind(#name, functions.name);
  VELDOMARK_CUPS_FUNCTIONS(VELDOMARK_CUPS_BIND)
#undef VELDOMARK_CUPS_BIND
  return complete ? std::optional(functions) : std::nullopt;
}

}  // namespace

const Cups* Cups::Get() {
  // A failed attempt is kept too and not repeated.
  static const std::optional<Cups> functions = Bind();
  return functions ? &*functions : nullptr;
}

std::vector<std::string> Cups::Strings(ipp_attribute_t* attribute) const {
  std::vector<std::string> values;
  for (int i = 0; i < ippGetCount(attribute); ++i) {
    if (const char* value = ippGetString(attribute, i, nullptr)) values.emplace_back(value);
  }
  return values;
}

std::unique_ptr<CupsDestination> CupsDestination::Find(std::string_view name) {
  const Cups* cups = Cups::Get();
  if (!cups) return nullptr;
  // Without a slash, substr up to npos takes the whole name. "office/draft" gives the queue
  // "office" and the instance "draft".
  const size_t slash = name.find('/');
  const std::string queue(name.substr(0, slash));
  const std::string instance(slash == name.npos ? "" : name.substr(slash + 1));
  cups_dest_t* destination = cups->cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : queue.c_str(),
                                                    instance.empty() ? nullptr : instance.c_str());
  return destination ? std::unique_ptr<CupsDestination>(new CupsDestination(*cups, destination)) : nullptr;
}

std::string CupsDestination::NameOf(const cups_dest_t& destination) {
  return destination.instance ? std::string(destination.name) + '/' + destination.instance : destination.name;
}

CupsDestination::~CupsDestination() {
  if (info_) cups_.cupsFreeDestInfo(info_);
  cups_.cupsFreeDests(1, destination_);
}

cups_dinfo_t* CupsDestination::Info() {
  // A failure leaves null behind, so the next call asks again.
  if (!info_) info_ = cups_.cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination_);
  return info_;
}

std::string_view CupsDestination::Option(const char* name) const {
  const char* value = cups_.cupsGetOption(name, destination_->num_options, destination_->options);
  // A string_view must not be built from null. The text belongs to the destination, so the view
  // must not outlive this object.
  return value ? value : "";
}

ipp_attribute_t* CupsDestination::Supported(const char* option) {
  return cups_.cupsFindDestSupported(CUPS_HTTP_DEFAULT, destination_, Info(), option);
}

ipp_attribute_t* CupsDestination::Default(const char* option) {
  return cups_.cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination_, Info(), option);
}

}  // namespace veldomark
