#include "app/runtime.h"

#include "text/codepage_table.h"
#include "text/mlang.h"

namespace lpj {

TApplicationRuntime::MLangStep::MLangStep() { CreateGlobalMLang(); }
TApplicationRuntime::MLangStep::~MLangStep() { DestroyGlobalMLang(); }

// The table has nothing to free at exit.
TApplicationRuntime::CodePageTableStep::CodePageTableStep() { FillCodePageTable(); }

TApplicationRuntime::EventLogStep::EventLogStep() {
  // TODO(integrator): lpj::CreateEventLog();  (src/log/events.h)
}
TApplicationRuntime::EventLogStep::~EventLogStep() {
  // TODO(integrator): lpj::DestroyEventLog();
}

TApplicationRuntime::CustomLanguagesStep::CustomLanguagesStep() {
  // TODO(integrator): lpj::LoadCustomLanguages();  (src/locale/)
}
TApplicationRuntime::CustomLanguagesStep::~CustomLanguagesStep() {
  // TODO(integrator): free the custom language list, if src/locale/ offers a call for it.
}

TApplicationRuntime::TApplicationRuntime() = default;
TApplicationRuntime::~TApplicationRuntime() = default;

}  // namespace lpj
