// The Log page's view of the event log: it grows by the events logged since
// it last looked, instead of reading the whole log again after every run.
#pragma once

#include <cstdint>

class QPlainTextEdit;

namespace lpj {

// Adds to `view` the events logged after the first `shown` ones, and counts
// them in `shown`. The events of one call are set apart by a line with the
// time of the first of them; errors and warnings start with "Error: " and
// "Warning: " and are coloured; the view scrolls to the first new line.
// The view keeps the newest lines only (as the event log its events).
void AppendNewEvents(QPlainTextEdit& view, uint64_t& shown);

}  // namespace lpj
