// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard layout the X server gives the session: the root window's XKB
// names with the keyboard's current group.
#include "QuorvaneConfig/keys/KeyboardLayout.h"

#include <optional>

namespace quorvane::config {

// The layout the X server names; nothing away from X11, without libxcb, or
// when the server does not tell. A DisplayLayoutQuery for the windows.
std::optional<KeyLayout> X11KeyLayout();

}  // namespace quorvane::config
