#pragma once

#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace ruckus {

class Image;
class ImageDownload;

/// The pictures a menu widget shows from the remote configuration (icons, previews), while they
/// download. The widget polls it every frame it is shown, so a download outlives the widget
/// being hidden for a while; it ends with the widget.
class RemotePictures {
public:
    /// Starts downloading `address` for `image`. An address the document may not name is
    /// refused with a log line; an empty one is no picture.
    void Load(const std::string& address, Ref<Image> image);
    /// Shows each picture that has come on its image, in its own colours, and the image's
    /// object; one that failed leaves the image as it was.
    void Poll();

private:
    struct Pending {
        std::shared_ptr<ImageDownload> download;
        Ref<Image> image;
    };
    std::vector<Pending> pending;
};

} // namespace ruckus
