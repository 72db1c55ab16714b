// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The renderings quorvane_store_renderings drew at build time, compiled in.

namespace quorvane::config::images {

// Makes them available to ui::Render and ui::Icon; a program without them
// draws every image from its SVG, to the same look.
void UseStoredRenderings();

}  // namespace quorvane::config::images
