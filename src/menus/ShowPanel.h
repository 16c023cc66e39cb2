#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ruckus {

/// Shows or hides a panel of the menus that the scene may leave out.
inline void ShowPanel(const Ref<GameObject>& panel, bool show) {
    if (panel) {
        panel->SetActive(show);
    }
}

} // namespace ruckus
