/*
 * Compares each step's touching pairs with the list kept from the step before, to tell which
 * began, lasted or ended.
 */
#include "platform/physics/ContactPairs.h"

#include <algorithm>
#include <iterator>

namespace ruckus {

ContactPairs::Changes ContactPairs::Update(std::vector<Pair> touchingNow) {
    std::sort(touchingNow.begin(), touchingNow.end());
    touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());

    Changes changes;
    // Both lists are sorted and free of duplicates, as the set algorithms need. With {1, 2} and
    // {1, 3} before and {1, 3} and {2, 3} now, {2, 3} entered, {1, 3} stayed and {1, 2} exited.
    std::set_difference(touchingNow.begin(), touchingNow.end(), touching.begin(), touching.end(),
                        std::back_inserter(changes.entered));
    std::set_intersection(touchingNow.begin(), touchingNow.end(), touching.begin(), touching.end(),
                          std::back_inserter(changes.stayed));
    std::set_difference(touching.begin(), touching.end(), touchingNow.begin(), touchingNow.end(),
                        std::back_inserter(changes.exited));
    touching = std::move(touchingNow);
    return changes;
}

std::vector<ContactPairs::Pair> ContactPairs::Remove(int id) {
    std::vector<Pair> removed;
    std::copy_if(touching.begin(), touching.end(), std::back_inserter(removed),
                 [id](const Pair& pair) { return pair.Involves(id); });
    // Erasing keeps the order, which the next Update and Contains rely on.
    std::erase_if(touching, [id](const Pair& pair) { return pair.Involves(id); });
    return removed;
}

bool ContactPairs::Contains(Pair pair) const {
    return std::binary_search(touching.begin(), touching.end(), pair);
}

} // namespace ruckus
