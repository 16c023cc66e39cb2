/*
 * Fetches a picture, decodes it to RGBA in the request's callback, and hands it to
 * DownloadedImages. Start sets up the decoders before the request, because the callback runs on a
 * worker. The decoded surface waits in a shared box until a call to Done or Sprite finds the
 * request finished and publishes it.
 */
#include "platform/services/ImageDownload.h"

#include "platform/services/DownloadedImages.h"
#include "platform/services/WebRequest.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

namespace ruckus {

namespace {

void InitDecodersOnce() {
    // The loader's format set-up is not thread-safe; done once here on the main thread, the
    // workers only decode.
    static const int ready = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    static_cast<void>(ready);
}

/// The body as RGBA, or the reason it is none. Runs on the worker thread.
std::string Decode(const std::string& body, std::shared_ptr<SDL_Surface>& picture) {
    SDL_RWops* stream = SDL_RWFromConstMem(body.data(), static_cast<int>(body.size()));
    // The 1 makes the loader close the stream, whether or not decoding works.
    SDL_Surface* loaded = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    if (loaded == nullptr) {
        return fmt::format("the body is no picture ({})", IMG_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return fmt::format("the picture cannot be converted ({})", SDL_GetError());
    }
    picture.reset(rgba, SDL_FreeSurface);
    if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > ImageDownload::MaxSide ||
        rgba->h > ImageDownload::MaxSide) {
        // The size is put into text first, because the reset frees the surface `rgba` points to. A
        // side of 2048 passes and 2049 is refused.
        const std::string size = fmt::format("{}x{}", rgba->w, rgba->h);
        picture.reset();
        return fmt::format("the picture is {} pixels, more than {} a side", size, ImageDownload::MaxSide);
    }
    return {};
}

} // namespace

ImageDownload::ImageDownload(std::string sprite) : sprite(std::move(sprite)) {}

ImageDownload::~ImageDownload() = default;

std::shared_ptr<ImageDownload> ImageDownload::Start(const std::string& url) {
    std::shared_ptr<ImageDownload> download(new ImageDownload(DownloadedImages::SpriteName(url)));
    // `request` stays null for a picture already held, which Done reads as finished.
    if (DownloadedImages::Find(download->sprite) != nullptr) {
        return download;
    }
    InitDecodersOnce();
    // The callback holds this box and not the ImageDownload, so it has somewhere to write even if
    // the download object is dropped first.
    download->decoded = std::make_shared<std::shared_ptr<SDL_Surface>>();
    const WebRequest::Limits limits{.maxBytes = MaxBytes};
    download->request = WebRequest::Get(url, limits, [decoded = download->decoded](std::string& body) {
        std::string failure = Decode(body, *decoded);
        body.clear();
        return failure;
    });
    return download;
}

bool ImageDownload::Done() const {
    if (request == nullptr) {
        return true;
    }
    if (!request->Done()) {
        return false;
    }
    Publish();
    return true;
}

void ImageDownload::Publish() const {
    // Done comes here on each call after the end; `published` lets the picture be put only once.
    if (!published && !request->HasError()) {
        DownloadedImages::Put(sprite, *decoded);
    }
    published = true;
}

const std::string& ImageDownload::Sprite() const {
    static const std::string none;
    // Calling Done first also publishes the picture, so the lookup can find it. The reference may
    // point to this object's member and must not outlive it.
    return Done() && DownloadedImages::Find(sprite) != nullptr ? sprite : none;
}

} // namespace ruckus
