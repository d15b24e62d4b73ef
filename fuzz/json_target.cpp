#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "report/baseline.h"
#include "report/json_reader.h"
#include "targets.h"

namespace lpj::fuzz {
namespace {

// A value written out: scalars as read, an array's items and an object's
// member values in order.
std::string Compact(const TJsonValue& value) {
  switch (value.Kind()) {
    case TJsonValue::TKind::Null: return "n";
    case TJsonValue::TKind::False: return "f";
    case TJsonValue::TKind::True: return "t";
    case TJsonValue::TKind::Number: return "#" + value.Text();
    case TJsonValue::TKind::String: return "\"" + value.Text() + "\"";
    case TJsonValue::TKind::Array:
    case TJsonValue::TKind::Object: break;
  }
  std::string out = value.IsArray() ? "[" : "{";
  for (const TJsonValue& item : value.Items()) out += Compact(item) + ",";
  return out + (value.IsArray() ? "]" : "}");
}

}  // namespace

void FuzzJson(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Read whole, every member kept.
  bool whole = true;
  TJsonValue document;
  std::string outcome;
  try {
    document = ReadJson(text);
    outcome = Compact(document);
  } catch (const TJsonError& error) {
    whole = false;
    outcome = error.what();
  }
  // Given a part at a time (of 1 to 64 bytes, as the first byte says): the
  // same value, or the same error at the same place.
  {
    const size_t part = 1 + (size ? data[0] % 64 : 0);
    size_t at = 0;
    const TJsonRead read = [&](char* to, size_t room) {
      const size_t n = std::min({part, room, text.size() - at});
      std::copy_n(text.data() + at, n, to);
      at += n;
      return n;
    };
    std::string inParts;
    try {
      inParts = Compact(ReadJson(read));
    } catch (const TJsonError& error) {
      inParts = error.what();
    }
    Require(inParts == outcome, "a text read in parts reads otherwise than whole");
  }
  // Keeping the "findings" member only, its items handed over one by one,
  // each into the same room: the same items, and the same errors, except
  // for names repeated in what is not kept.
  std::vector<std::string> streamed;
  const TJsonStream stream{"findings", [&streamed](const TJsonValue& item, size_t index) {
                             Require(index == streamed.size(), "a streamed item out of order");
                             streamed.push_back(Compact(item));
                           },
                           {}};
  bool kept = true;
  try {
    const TJsonValue report = ReadJson(text, {"findings"}, stream);
    if (whole && document.IsObject()) {
      const TJsonValue* findings = document.Find("findings");
      Require((findings == nullptr) == (report.Find("findings") == nullptr), "the kept member is lost");
      if (findings && findings->IsArray()) {
        std::vector<std::string> items;
        for (const TJsonValue& item : findings->Items()) items.push_back(Compact(item));
        Require(items == streamed, "the streamed items differ from the items read whole");
      } else if (findings) {
        Require(Compact(*findings) == Compact(*report.Find("findings")), "the kept member differs");
      }
    }
  } catch (const TJsonError&) {
    kept = false;
    Require(!whole, "keeping one member refused a text read whole");
  }
  // As a baseline: a report's findings, or a clear error. A baseline
  // compares the names of a finding's four members only, so it is held
  // against a reading that keeps just those.
  ExpectOnlyClearErrors([&] {
    const TBaseline baseline = TBaseline::FromJson(text, "the fuzz input");
    size_t findings = 0;
    try {
      ReadJson(text, {"findings"},
               {"findings", [&findings](const TJsonValue&, size_t) { ++findings; },
                {"check", "row", "language", "message"}});
    } catch (const TJsonError&) {
      Require(false, "a baseline read from a text that is not JSON");
    }
    Require(baseline.Size() == findings, "the baseline miscounts its findings");
    Require(!kept || findings == streamed.size(), "the baseline and the streamed reading count other findings");
  });
}

}  // namespace lpj::fuzz
