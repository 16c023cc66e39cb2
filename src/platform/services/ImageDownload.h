#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace ruckus {

class WebRequest;

/// Downloads a picture (PNG, JPEG and the other formats of the image loader) by address and
/// decodes it on a worker thread. The game polls Done() from the main thread and then shows
/// Sprite() on an Image. A failed download or a body that is no picture leaves no sprite and
/// writes one log line.
class ImageDownload {
public:
    /// The largest body and the longest side accepted; larger pictures are errors.
    static constexpr size_t MaxBytes = 4 * 1024 * 1024;
    static constexpr int MaxSide = 2048;

    /// Starts downloading `url` (http, https, or file for tests and local set-ups). An address
    /// already downloaded in this run is not fetched again.
    static std::shared_ptr<ImageDownload> Start(const std::string& url);

    ImageDownload(const ImageDownload&) = delete;
    ImageDownload& operator=(const ImageDownload&) = delete;
    ~ImageDownload();

    /// True once the picture is ready or the download failed.
    bool Done() const;
    /// The sprite name of the picture once Done(); empty when it failed.
    const std::string& Sprite() const;

private:
    explicit ImageDownload(std::string sprite);
    void Publish() const;

    const std::string sprite;
    std::shared_ptr<WebRequest> request;
    /// Written by the worker before the request is done, read by the main thread after.
    std::shared_ptr<std::shared_ptr<SDL_Surface>> decoded;
    mutable bool published = false;
};

} // namespace ruckus
