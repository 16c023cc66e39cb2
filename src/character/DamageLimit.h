#pragma once

namespace ruckus {

/// The most damage one hit of the game can deal: the strongest weapon, projectile or explosion of
/// the catalogue (the barrel bomb's 80) on the body part that doubles it (the head). The shooter's
/// client decides its hits, so a damage call from another client may lie; beyond this it surely
/// does. A content test keeps the figure true as weapons are added.
inline constexpr float MaxDamageOfOneHit = 160.0f;

} // namespace ruckus
