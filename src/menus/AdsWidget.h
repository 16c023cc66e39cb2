#pragma once

#include "menus/RemotePictures.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace ruckus {

class RectTransform;

/// The window of our other games, from the remote configuration's "Apps": a button each that
/// opens its store page, with the game's icon once it has downloaded. Once closed it stays
/// closed for the rest of the run.
class AdsWidget : public ComponentBase<AdsWidget> {
public:
    /// A button with a text label below it.
    TemplateRef AdsBtnPrefab;
    Ref<RectTransform> container;
    Ref<GameObject> window;
    /// Down the list, in list units.
    float buttonStep = 80.0f;

    /// Set by Close for the rest of the run.
    static bool dontShowOnThisSession();

    void Awake() override;
    void Update() override;
    void OnConfigsLoaded(const std::string& document);
    void Close();

private:
    Subscription configsLoaded;
    std::vector<Subscription> clicks;
    RemotePictures pictures;
};

} // namespace ruckus
