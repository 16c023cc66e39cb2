#pragma once

#include "menus/RemotePictures.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class Image;
class Text;

/// The menu's banner for one new game of ours, as the remote configuration names it
/// ("NewGameBanner"): shown while the promotion is active, for another application than this
/// one, with a web link, until the player tries it or hides it ("HasTried" + its id).
class NewGameBanner : public ComponentBase<NewGameBanner> {
public:
    std::string gameId;
    std::string gameUrl;
    /// Shows the document's "Image" once downloaded; keeps its default look when that fails.
    Ref<Image> previewImage;
    Ref<Text> gameTitle;
    Ref<GameObject> window;

    void Awake() override;
    void Update() override;

    void OnConfigsLoaded(const std::string& document);
    void OnTryBtn();
    void OnHideBtn();

    /// The profile key that remembers the player acted on the banner of that game.
    static std::string TriedKey(std::string_view id);

private:
    void Dismiss();

    Subscription configsLoaded;
    RemotePictures pictures;
};

} // namespace ruckus
