#include "app/runtime.h"

#include "locale/custom_languages.h"
#include "log/events.h"
#include "text/codepage_table.h"
#include "text/mlang.h"

namespace lpj {

TApplicationRuntime::MLangStep::MLangStep() { CreateGlobalMLang(); }
TApplicationRuntime::MLangStep::~MLangStep() { DestroyGlobalMLang(); }

// The table has nothing to free at exit.
TApplicationRuntime::CodePageTableStep::CodePageTableStep() { FillCodePageTable(); }

// The log is created here, before anything can log; it stays until the
// process ends, since a conversion thread may still add to it at exit.
TApplicationRuntime::EventLogStep::EventLogStep() { EventLog(); }
TApplicationRuntime::EventLogStep::~EventLogStep() = default;

TApplicationRuntime::CustomLanguagesStep::CustomLanguagesStep() { InitCustomLanguages(); }
TApplicationRuntime::CustomLanguagesStep::~CustomLanguagesStep() { DoneCustomLanguages(); }

TApplicationRuntime::TApplicationRuntime() = default;
TApplicationRuntime::~TApplicationRuntime() = default;

}  // namespace lpj
