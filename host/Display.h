// Whether the window can be shown at all. Qt aborts the process when the display it is sent to cannot be reached, so
// the host asks first and says so in its own words.
#pragma once

#include <QString>

namespace OrvelSystem {

/// Empty where the window can go to a display; otherwise why it cannot.
QString whyNoDisplay();

} // namespace OrvelSystem
