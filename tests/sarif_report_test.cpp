// The SARIF report's own parts: the project's URI, the finding's
// fingerprint and the digest behind it.
#include <gtest/gtest.h>

#include <random>

#include "report/finding_text.h"
#include "report/sarif_report.h"
#include "text/json_string.h"
#include "text/sha256.h"

using namespace lpj;

namespace {

TEST(SarifReport, Sha256OfKnownTexts) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // Lengths around the block's end, where the padding takes a second block.
      {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
      {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
      {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
  };
  for (const auto& [text, digest] : cases) {
    EXPECT_EQ(Sha256Hex(text), digest) << text.size();
    EXPECT_EQ(Sha256HexPortable(text), digest) << text.size();
  }
}

// Where the processor has SHA instructions, Sha256Hex uses them: it must
// agree with the portable code on every length of the last blocks.
TEST(SarifReport, Sha256AgreesWithThePortableDigest) {
  std::mt19937 random(7);
  for (size_t size = 0; size <= 300; ++size) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    EXPECT_EQ(Sha256Hex(bytes), Sha256HexPortable(bytes)) << size;
  }
}

TEST(SarifReport, ProjectUri) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"app.lpj", "/work/ci", "app.lpj"},
      {"./l10n/app.lpj", "/work/ci", "l10n/app.lpj"},
      {"/work/ci/l10n/app.lpj", "/work/ci", "l10n/app.lpj"},
      {"my app #1 100%.lpj", "/w", "my%20app%20%231%20100%25.lpj"},
      {"\xc3\xa9t\xc3\xa9:a?b.lpj", "/w", "%C3%A9t%C3%A9%3Aa%3Fb.lpj"},
      {"../other/app.lpj", "/work/ci", "file:///work/other/app.lpj"},
      {"/srv/x y/app.lpj", "/work/ci", "file:///srv/x%20y/app.lpj"},
  };
  for (const auto& [path, folder, uri] : cases) EXPECT_EQ(ProjectUri(path, folder), uri) << path;
}

TEST(SarifReport, FingerprintTellsEveryFieldApart) {
  const TFinding base{"Forms.A", "de", TCheckKind::Lines, TCheckSeverity::Warning, "m", 3, 4};
  const std::string fingerprint = FindingFingerprint(base);
  EXPECT_EQ(fingerprint.size(), 64u);
  // The place and the severity are not part of it: a finding keeps its
  // fingerprint when lines move or -drop-broken is given.
  TFinding moved = base;
  moved.Line = 30;
  moved.Column = 1;
  moved.Severity = TCheckSeverity::Error;
  EXPECT_EQ(FindingFingerprint(moved), fingerprint);
  std::vector<TFinding> others(5, base);
  others[0].Row = "Forms.Ade";
  others[0].Language = "";
  others[1].Kind = TCheckKind::Punctuation;
  others[2].Language = "ru";
  others[3].Message = "n";
  others[4].Row = "Forms.A\n";
  for (const TFinding& other : others) EXPECT_NE(FindingFingerprint(other), fingerprint) << other.Row;
}

// Each result says what FindingText says of its finding, as a JSON string,
// and holds the finding's own fingerprint, whatever the findings before it.
TEST(SarifReport, ResultsHoldTheFindingsTextAndFingerprint) {
  TConversionResult result;
  result.Findings = {
      {std::string(300, 'R') + "\"\\\n", "de", TCheckKind::Lines, TCheckSeverity::Warning, std::string(500, 'm'), 3, 4},
      {"Forms.A\x01\xff", "x\xe2\x80\xa8", TCheckKind::Placeholders, TCheckSeverity::Error,
       "say \"%s\" \\ \xed\xa0\x80 <b>\xc2\x85\t", 0, 0},
      {"", "", TCheckKind::Punctuation, TCheckSeverity::Warning, "", 7, 0},
  };
  TReportInput input;
  input.ProjectFile = "app.lpj";
  input.Result = &result;
  input.ChecksRun = {TCheckKind::Placeholders, TCheckKind::Punctuation, TCheckKind::Lines};
  const std::string log = ReportSarif(input, "/work");
  for (const TFinding& f : result.Findings) {
    EXPECT_NE(log.find("\"message\": {\"text\": " + JsonString(FindingText(f)) + "}"), std::string::npos) << f.Row;
    EXPECT_NE(log.find("{\"lpj2qdxFinding/v1\": \"" + FindingFingerprint(f) + "\"}"), std::string::npos) << f.Row;
  }
}

}  // namespace
