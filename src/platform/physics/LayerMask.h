#pragma once

#include <cstdint>

namespace ruckus {

/// A set of the 32 layers (0..31), one bit each; queries only see colliders whose object's layer
/// is in their mask.
struct LayerMask {
    static constexpr int LayerCount = 32;

    uint32_t value = 0xFFFFFFFFu;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t value) : value(value) {}

    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask None() { return LayerMask(0u); }
    /// The mask of one layer; an out-of-range layer gives the empty mask.
    static constexpr LayerMask Only(int layer) { return LayerMask(Bit(layer)); }

    constexpr bool Contains(int layer) const { return (value & Bit(layer)) != 0; }
    constexpr LayerMask Except(int layer) const { return LayerMask(value & ~Bit(layer)); }
    constexpr LayerMask With(int layer) const { return LayerMask(value | Bit(layer)); }

    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < LayerCount; }

    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;

private:
    static constexpr uint32_t Bit(int layer) { return IsLayer(layer) ? (1u << layer) : 0u; }
};

} // namespace ruckus
