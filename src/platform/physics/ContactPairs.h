#pragma once

#include <compare>
#include <vector>

namespace ruckus {

/// The collider pairs that touch, from one physics step to the next, kept by collider id so that
/// a destroyed collider never leaves a dangling pointer behind. Pairs are unordered (stored lower
/// id first) and kept sorted, so every report comes in the same order for the same inputs.
class ContactPairs {
public:
    struct Pair {
        int first = 0;
        int second = 0;

        /// The pair of a and b, lower id first.
        static Pair Of(int a, int b) { return a < b ? Pair{a, b} : Pair{b, a}; }
        bool Involves(int id) const { return first == id || second == id; }
        /// The id of the pair that is not `id`.
        int Other(int id) const { return first == id ? second : first; }
        friend auto operator<=>(const Pair&, const Pair&) = default;
    };

    struct Changes {
        std::vector<Pair> entered;
        std::vector<Pair> stayed;
        std::vector<Pair> exited;
    };

    /// Takes the pairs touching now (any order, duplicates allowed) and tells which of them are
    /// new, which were touching before and which stopped touching.
    Changes Update(std::vector<Pair> touchingNow);

    /// Forgets and returns every pair of the collider `id`, for a collider that leaves the world.
    std::vector<Pair> Remove(int id);

    bool Contains(Pair pair) const;
    const std::vector<Pair>& Touching() const { return touching; }

private:
    std::vector<Pair> touching;
};

} // namespace ruckus
