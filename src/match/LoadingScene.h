#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Text;

/// The loading screen of the first scene: covers the menu until the catalogue has finished its
/// start-up, then hands over to the menu canvas.
class LoadingScene : public ComponentBase<LoadingScene> {
public:
    Ref<Text> state;
    Ref<Text> persent;
    Ref<Text> gameLoadingText;
    Ref<GameObject> myWindow;
    Ref<GameObject> menuSceneCanvas;

    void Awake() override;

private:
    void OnPrefabsLoaded();
    void OnLoadingProgress(int percent);

    Subscription prefabsLoaded;
    Subscription loadingProgress;
};

} // namespace ruckus
