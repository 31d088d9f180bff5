#include "engine/document/direct/transformer.h"

#include <algorithm>

#include "engine/document/document.h"
#include "engine/document/file/object_serializer.h"

namespace veldomark {

bool SaveRenumbered(TPDFDocument& document, std::span<const int> numbers, XRefForm form, Stream& output,
                    const ProgressHandler& on_progress) {
  NumberMap<int> new_numbers;
  for (int count = 0; const int number : numbers) new_numbers[number] = ++count;
  const Renumbering renumber = [&](int number) { return ObjectId{new_numbers.Get(number), 0}; };

  if (form == XRefForm::kStream) document.SetMinimumVersion("1.5");
  TSmartPDFWriter writer(output, -output.Position());
  writer.New(document.Version());
  ObjectSerializer serializer(document);
  for (const int number : numbers) {
    writer.AddObject(new_numbers.Get(number), 0, serializer.Text(number, renumber));
    if (on_progress) on_progress(static_cast<int>(writer.Entries().size() * 100 / numbers.size()));
  }
  writer.AddTrailer(form, {.entries = TrailerEntries(document, renumber)});
  return output.Flush();
}

bool TransformDocument(TPDFDocument& document, XRefForm form, Stream& output) {
  document.RenewDocID();
  std::vector<int> numbers = document.Objects().Numbers();
  ObjectSerializer serializer(document);
  std::erase_if(numbers, [&](int number) { return !serializer.Peek(number); });
  std::ranges::sort(numbers);
  return SaveRenumbered(document, numbers, form, output);
}

}  // namespace veldomark
