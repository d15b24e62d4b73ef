// What the fuzz targets share: the program's start-up, a private scratch
// folder for the files a target has to write, and the rule that separates a
// clear error from a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lpj::fuzz {

// The process-wide set-up of a fuzzer program, from LLVMFuzzerInitialize:
// the ANSI code page 1252 and the programs' start-up (the code page table,
// the event log, the custom language list) for the rest of the process.
// The target bodies themselves change no process-wide state, so that the
// unit tests can replay inputs through them.
void Initialize();

// A private folder for the files one input needs, removed with them at the
// end of its scope: in /dev/shm when it can be written, else in $TMPDIR or
// /tmp.
class TScratch {
 public:
  TScratch();
  ~TScratch();
  TScratch(const TScratch&) = delete;
  TScratch& operator=(const TScratch&) = delete;

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // Writes bytes to a file of the folder and returns its path.
  std::string Write(const std::string& name, const uint8_t* data, size_t size) const;

 private:
  std::string dir_;
};

// Ends the run with a report (libFuzzer keeps the input) when `condition` is
// false. For the invariants a target checks beyond "no crash".
void Require(bool condition, const char* what);

// Runs `body`; a std::runtime_error (or subclass) is the clear error that bad
// input may give and ends the run quietly. Any other exception is a fault:
// a std::logic_error, std::out_of_range, ... means the code met a case it
// does not handle, and its message would mean nothing to a user.
template <class Body>
void ExpectOnlyClearErrors(Body&& body);

[[noreturn]] void ReportUnexpected(const char* kind, const char* what);

}  // namespace lpj::fuzz

#include <exception>
#include <new>
#include <stdexcept>
#include <typeinfo>

template <class Body>
void lpj::fuzz::ExpectOnlyClearErrors(Body&& body) {
  try {
    body();
  } catch (const std::range_error& e) {
    // Derived from runtime_error, but thrown by the standard library (e.g. a
    // failed std::wstring_convert), never as one of our messages.
    ReportUnexpected(typeid(e).name(), e.what());
  } catch (const std::overflow_error& e) {
    ReportUnexpected(typeid(e).name(), e.what());
  } catch (const std::runtime_error&) {
    // A clear error: the run stops, as it should for bad input.
  } catch (const std::exception& e) {
    ReportUnexpected(typeid(e).name(), e.what());
  }
}
