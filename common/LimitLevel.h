// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How near a weight is to its limit, as the windows colour it: the model
// decides the level, a window only paints it.
namespace quorvane::config {

enum class LimitLevel {
    kNormal,  // below 95 % of the limit
    kAmber,   // from 95 % of the limit up to the limit itself
    kRed,     // above the limit
};

}  // namespace quorvane::config
