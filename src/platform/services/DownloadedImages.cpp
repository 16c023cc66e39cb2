/*
 * Keeps downloaded pictures in one map per engine, keyed by prefixed sprite name. The map shares
 * ownership of each surface, while Find and SizeOf only look at it, so callers of Find must not
 * free what they get.
 */
#include "platform/services/DownloadedImages.h"

#include "platform/core/EngineLocal.h"

#include <SDL.h>

#include <map>

namespace ruckus {

namespace {

constexpr std::string_view Prefix = "downloaded:";

struct DownloadedImagesState {
    std::map<std::string, std::shared_ptr<SDL_Surface>, std::less<>> pictures;
};

} // namespace

std::string DownloadedImages::SpriteName(std::string_view url) {
    return std::string(Prefix) + std::string(url);
}

bool DownloadedImages::IsDownloaded(std::string_view sprite) {
    return sprite.starts_with(Prefix);
}

void DownloadedImages::Put(const std::string& sprite, std::shared_ptr<SDL_Surface> picture) {
    if (picture != nullptr) {
        // emplace leaves an existing entry alone, so a pointer handed out by Find stays good when
        // the same name is put again.
        EngineLocal<DownloadedImagesState>().pictures.emplace(sprite, std::move(picture));
    }
}

SDL_Surface* DownloadedImages::Find(const std::string& sprite) {
    auto& pictures = EngineLocal<DownloadedImagesState>().pictures;
    const auto found = pictures.find(sprite);
    return found != pictures.end() ? found->second.get() : nullptr;
}

std::pair<int, int> DownloadedImages::SizeOf(const std::string& sprite) {
    const SDL_Surface* picture = Find(sprite);
    return picture != nullptr ? std::pair{picture->w, picture->h} : std::pair{0, 0};
}

} // namespace ruckus
