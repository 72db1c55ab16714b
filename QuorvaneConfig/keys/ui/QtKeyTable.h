// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit's key values (Qt::Key numbering) to Windows virtual keys, for
// key events that carry no scan code.
#include "QuorvaneConfig/keys/KeyboardLayout.h"

namespace quorvane::config {

// The virtual key for a toolkit key value. A shifted symbol of the layout
// gives its unshifted key, so Shift never changes the key ("!" is the key 1
// on an English keyboard).
int VirtualKeyFromQtKey(int qtKey, bool keypad, KeyLayout layout);

}  // namespace quorvane::config
