#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Surface;

namespace ruckus {

/// Pictures that came over the network, held in memory under sprite names of their own
/// ("downloaded:" + address), so an Image draws one as it draws a picture of the content folder.
/// One set per engine; a name once given keeps its first picture for the rest of the run.
class DownloadedImages {
public:
    /// The sprite name of the picture downloaded from `url`.
    static std::string SpriteName(std::string_view url);
    /// True when `sprite` names a picture of this set, whether or not it is held.
    static bool IsDownloaded(std::string_view sprite);
    /// Keeps `picture` (RGBA) under `sprite`; a name already held keeps its picture.
    static void Put(const std::string& sprite, std::shared_ptr<SDL_Surface> picture);
    /// The picture held under `sprite`, or null.
    static SDL_Surface* Find(const std::string& sprite);
    /// Its width and height in pixels; 0 by 0 when none is held.
    static std::pair<int, int> SizeOf(const std::string& sprite);
};

} // namespace ruckus
