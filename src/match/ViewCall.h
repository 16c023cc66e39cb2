#pragma once

#include "platform/core/Component.h"
#include "platform/net/NetView.h"

#include <string_view>

namespace ruckus {

/// Remote calls from game components on their object's network identity. An object that no
/// network knows (no view, or one that was never given a view id) is alone in its world: it runs
/// the calls meant for everyone itself, and those meant only for the others go nowhere.
class ViewCall {
public:
    /// The object's network identity; none for an object that no network knows.
    static const NetView* ViewOf(const Component& component);
    /// Destroys the component's object on every client (one that no network knows, only here).
    static void DestroyEverywhere(Component& component);

    template <class C, class... P, class... A>
    static void Send(C& component, void (C::*handler)(P...), std::string_view method, RpcTarget target,
                     A... args) {
        if (const NetView* view = ViewOf(component)) {
            view->Rpc(method, target, args...);
        } else if (target != RpcTarget::Others) {
            (component.*handler)(args...);
        }
    }
};

} // namespace ruckus
