// Signals that end a program mid-conversion. The console program installs
// these handlers at start-up; the desktop program may do the same.
#pragma once

namespace lpj {

// SIGINT, SIGTERM, SIGHUP and SIGQUIT remove the temporary files of the
// conversion (the target stays as it was), then end the process by the same
// signal, so the caller sees the usual status (128 + the signal number in a
// shell). SIGXFSZ is ignored: a file size limit makes the write fail with a
// clear error instead of killing the process.
void InstallSignalHandlers();

// What those handlers do: removes the registered temporary files and ends
// the process by signal `number`. Async-signal-safe.
void RemoveTempFilesAndDie(int number);

}  // namespace lpj
