#pragma once

namespace ruckus {

class Object;

namespace detail {

/// Shared between a scene object and the weak references to it; object is cleared when the
/// object is destroyed, which is how references learn that it is gone.
struct Lifetime {
    Object* object = nullptr;
};

} // namespace detail

} // namespace ruckus
