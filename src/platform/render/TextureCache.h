#pragma once

#include "platform/render/GlTexture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace ruckus {

/// Image files of the content folder loaded once as textures. A file that cannot be read is
/// remembered as missing, so it is reported once, not every frame.
class TextureCache {
public:
    /// path is relative to the content folder ("ui/joystick.png"; ".png" is added when there is
    /// no extension), or the sprite name of a downloaded picture (DownloadedImages). Paths that
    /// leave the content folder are refused. Null when not readable.
    const GlTexture* Find(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<GlTexture>> textures;
};

} // namespace ruckus
