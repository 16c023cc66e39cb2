/*
 * Queues picture downloads and puts each finished one on its image when the owner calls Poll;
 * without those calls nothing is shown.
 */
#include "menus/RemotePictures.h"

#include "match/NetworkManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/ImageDownload.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace ruckus {

void RemotePictures::Load(const std::string& address, Ref<Image> image) {
    if (address.empty() || !image) {
        return;
    }
    if (!NetworkManager::MayFetch(address)) {
        Log::Warning("configs", "a picture address that is no web link was not fetched ({} bytes)",
                     address.size());
        return;
    }
    pending.push_back({ImageDownload::Start(address), std::move(image)});
}

void RemotePictures::Poll() {
    // Returning true drops the entry, so a failed download is removed like a finished one and is
    // not tried again.
    std::erase_if(pending, [](const Pending& picture) {
        if (!picture.download->Done()) {
            return false;
        }
        // The image may have been destroyed during the download, so its reference is checked again
        // here.
        if (picture.image && !picture.download->Sprite().empty()) {
            picture.image->sprite = picture.download->Sprite();
            picture.image->color = Color::White;
            picture.image->GetGameObject().SetActive(true);
        }
        return true;
    });
}

} // namespace ruckus
