// The SARIF 2.1.0 report of a run, for code scanning: one rule per check
// that ran, one result per finding.
#pragma once

#include <string>

#include "report/report_input.h"
#include "report/report_sink.h"

namespace lpj {

// The SARIF log. The project's URI is its path relative to `currentFolder`
// (an absolute path), or a "file://" URI when the project lies outside it.
// With a baseline every result has a "baselineState": "unchanged" for the
// findings the baseline knew, "new" for the others.
std::string ReportSarif(const TReportInput& input, const std::string& currentFolder);
// The same, written to `sink` as it is made (then Finish).
void WriteReportSarif(const TReportInput& input, const std::string& currentFolder, TReportSink& sink);

// The path as a URI reference: relative to `currentFolder` with "/"
// separators, every byte but letters, digits, "-._~" and "/" percent-escaped;
// a "file://" URI when it lies outside `currentFolder`.
std::string ProjectUri(const std::string& path, const std::string& currentFolder);

// The finding's fingerprint: the SHA-256 digest, in hexadecimal, of its
// check, row, language and message, each as its length in bytes (decimal),
// ":" and its UTF-8 bytes.
std::string FindingFingerprint(const TFinding& finding);

}  // namespace lpj
