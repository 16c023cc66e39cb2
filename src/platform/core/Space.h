#pragma once

namespace ruckus {

/// The frame a rotation or translation is given in.
enum class Space { Self, World };

} // namespace ruckus
