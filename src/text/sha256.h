// SHA-256 (FIPS 180-4), for stable fingerprints of findings.
#pragma once

#include <string>
#include <string_view>

namespace lpj {

// The digest of `bytes` as 64 lower-case hexadecimal digits.
// Uses the processor's SHA instructions where it has them.
std::string Sha256Hex(std::string_view bytes);
// Sha256Hex(bytes) appended to `out`.
void AppendSha256Hex(std::string& out, std::string_view bytes);
// The same digest computed without them.
std::string Sha256HexPortable(std::string_view bytes);

}  // namespace lpj
