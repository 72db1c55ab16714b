// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/res/StoredRenderings.h"

#include <QtGlobal>

// Outside every namespace, as the resource compiler's function is.
static void RegisterStoredRenderings() { Q_INIT_RESOURCE(quorvane_renderings); }

namespace quorvane::config::images {

void UseStoredRenderings() {
    static const bool registered = (RegisterStoredRenderings(), true);
    (void)registered;
}

}  // namespace quorvane::config::images
