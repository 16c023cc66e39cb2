/*
 * Holds a size for the current engine through EngineLocal, raised to at least 1 x 1 when set, so
 * dividing by either side cannot divide by zero.
 */
#include "platform/render/Screen.h"

#include "platform/core/EngineLocal.h"

#include <algorithm>

namespace ruckus {

namespace {

struct ScreenSize {
    int width = 1280;
    int height = 720;
};

} // namespace

int Screen::Width() {
    return EngineLocal<ScreenSize>().width;
}

int Screen::Height() {
    return EngineLocal<ScreenSize>().height;
}

void Screen::SetSize(int width, int height) {
    auto& size = EngineLocal<ScreenSize>();
    size.width = std::max(width, 1);
    size.height = std::max(height, 1);
}

} // namespace ruckus
