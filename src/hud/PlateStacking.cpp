#include "hud/PlateStacking.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

bool Overlap(const PlateBox& a, const PlateBox& b) {
    return std::abs(a.position.x - b.position.x) < (a.size.x + b.size.x) * 0.5f &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

/// The first placed plate that this one covers, or none.
const PlateBox* Covered(const PlateBox& plate, const std::vector<const PlateBox*>& placed) {
    for (const PlateBox* other : placed) {
        if (Overlap(plate, *other)) {
            return other;
        }
    }
    return nullptr;
}

} // namespace

void StackPlates(std::vector<PlateBox>& plates) {
    std::vector<PlateBox*> nearestFirst;
    for (PlateBox& plate : plates) {
        nearestFirst.push_back(&plate);
    }
    std::stable_sort(nearestFirst.begin(), nearestFirst.end(),
                     [](const PlateBox* a, const PlateBox* b) { return a->depth < b->depth; });
    std::vector<const PlateBox*> placed;
    for (PlateBox* plate : nearestFirst) {
        // Each lift clears one plate and lands above it; a plate can be lifted at most once past
        // each placed one, so this ends.
        for (size_t lifts = 0; lifts <= placed.size(); ++lifts) {
            const PlateBox* under = Covered(*plate, placed);
            if (under == nullptr) {
                break;
            }
            plate->position.y = under->position.y + under->size.y;
        }
        placed.push_back(plate);
    }
}

} // namespace ruckus
