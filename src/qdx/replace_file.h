// Writing a small file whole: the bytes go to a temporary file in the
// target's folder, which is flushed to disk and renamed over the target in
// one step. A failure leaves the target as it was and no temporary file.
#pragma once

#include <string>
#include <string_view>

namespace lpj {

// Replaces (or creates) `path` with `bytes`. A replaced file keeps its
// permissions; a new one gets 0666 less the umask. Errors name `path`.
void ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace lpj
