/*
 * Steps through a list of sprite names and shows the current one on an image, keeping the index in
 * Settings. Start reads the index back and brings it into range before showing it; NextSprite
 * advances it, shows the picture and stores the new value.
 */
#include "hud/Avatarka.h"

#include "platform/content/ComponentType.h"
#include "platform/services/Settings.h"
#include "platform/ui/Image.h"

namespace ruckus {

namespace {

const ComponentType<Avatarka> type{"Avatarka",
                                   {Field("targetImage", &Avatarka::targetImage),
                                    Field("allSprites", &Avatarka::allSprites),
                                    Field("currentIndex", &Avatarka::currentIndex)},
                                   {Method("NextSprite", &Avatarka::NextSprite)}};

} // namespace

void Avatarka::Start() {
    currentIndex = Settings::GetInt(SAVE_KEY);
    // A damaged index, or one beyond the pictures (one was taken out), shows the first.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(allSprites.size())) {
        currentIndex = 0;
    }
    ShowSprite();
}

void Avatarka::NextSprite() {
    if (allSprites.empty()) {
        return;
    }
    // With three pictures the index runs 0, 1, 2 and back to 0.
    currentIndex = currentIndex + 1 < static_cast<int>(allSprites.size()) ? currentIndex + 1 : 0;
    ShowSprite();
    Settings::SetInt(SAVE_KEY, currentIndex);
    Settings::Flush();
}

void Avatarka::ShowSprite() const {
    // Start leaves index 0 even for an empty list, so the range is tested again before indexing.
    if (targetImage && currentIndex >= 0 && currentIndex < static_cast<int>(allSprites.size())) {
        targetImage->sprite = allSprites[static_cast<size_t>(currentIndex)];
    }
}

} // namespace ruckus
