/*
 * Joins the project's description texts and writes them as the dictionary's info block, in the
 * ANSI code page (0) whatever the character set.
 */
#include "engine/info_section.h"

#include <strings.h>

#include "engine/sections.h"
#include "text/codepage.h"
#include "text/escapes.h"

namespace lpj {

std::u16string CollectDescriptions(TXmlElement infos) {
  std::u16string text;
  if (!infos) return text;
  std::vector<TXmlElement> items;
  AllDescendants(infos, "info", items);
  for (TXmlElement info : items) {
    if (strcasecmp(AttributeValueUtf8(info, "infotype").c_str(), "description") == 0) {
      text += ElementText(info);
      // The mark follows each text, the last included; the trim at the end takes that one off.
      text += u'\u0014';
    }
  }
  return std::u16string(TrimControls(text));
}

void WriteInfoSection(const TXmlDocument& document, TKvWriteableQDXFile& writer, TConversionProgress* progress) {
  std::u16string description = CollectDescriptions(FirstDescendant(RootElement(document), "infos"));
  // Written even when there is no "infos" element, with an empty description.
  writer.WriteInfo(WideToAnsi(description, 0), std::string(), nullptr);
  TConversionProgress& p = ProgressOrNone(progress);
  if (!p.Cancelled()) p.SetTaskDescription(u"Finishing...");
}

}  // namespace lpj
