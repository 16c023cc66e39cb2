#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace ruckus {

class Image;

/// The player's avatar picture in the menus; a tap shows the next one, and the choice is kept
/// in the profile.
class Avatarka : public ComponentBase<Avatarka> {
public:
    static constexpr const char* SAVE_KEY = "SelectedSpriteIndex";

    Ref<Image> targetImage;
    /// Sprite names of the pictures to choose from.
    std::vector<std::string> allSprites;
    int currentIndex = 0;

    void Start() override;
    /// The next picture, after the last the first; stored at once.
    void NextSprite();

private:
    void ShowSprite() const;
};

} // namespace ruckus
