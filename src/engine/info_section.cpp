#include "engine/info_section.h"

#include <strings.h>

#include "engine/sections.h"
#include "text/codepage.h"

namespace lpj {

std::u16string CollectDescriptions(TXmlElement infos) {
  std::u16string text;
  if (!infos) return text;
  std::vector<TXmlElement> items;
  AllDescendants(infos, "info", items);
  for (TXmlElement info : items) {
    if (strcasecmp(AttributeValueUtf8(info, "infotype").c_str(), "description") == 0) {
      text += ElementText(info);
      text += u'\u0014';
    }
  }
  size_t start = 0, end = text.size();
  while (start < end && text[start] <= 0x20) ++start;
  while (end > start && text[end - 1] <= 0x20) --end;
  return text.substr(start, end - start);
}

void WriteInfoSection(const TXmlDocument& document, TKvWriteableQDXFile& writer, TConversionProgress* progress) {
  std::u16string description = CollectDescriptions(FirstDescendant(RootElement(document), "infos"));
  writer.WriteInfo(WideToAnsi(description, 0), std::string(), nullptr);
  if (progress && !progress->Cancelled()) progress->SetTaskDescription(u"Finishing...");
}

}  // namespace lpj
