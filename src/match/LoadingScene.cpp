#include "match/LoadingScene.h"

#include "match/DataModel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

const ComponentType<LoadingScene> type{
    "LoadingScene",
    {Field("state", &LoadingScene::state), Field("persent", &LoadingScene::persent),
     Field("gameLoadingText", &LoadingScene::gameLoadingText), Field("myWindow", &LoadingScene::myWindow),
     Field("menuSceneCanvas", &LoadingScene::menuSceneCanvas)}};

} // namespace

void LoadingScene::Awake() {
    if (DataModel::instance() == nullptr && myWindow) {
        myWindow->SetActive(true);
    }
    // The catalogue finishes once per run: when the first scene is loaded again there is nothing
    // to wait for, and the menu must not stay hidden behind us.
    if (DataModel::isPrefabsLoaded()) {
        OnPrefabsLoaded();
        return;
    }
    prefabsLoaded = DataModel::PrefabsLoaded().Add([this] { OnPrefabsLoaded(); });
    loadingProgress = DataModel::LoagingProgress().Add([this](int percent) { OnLoadingProgress(percent); });
}

void LoadingScene::OnPrefabsLoaded() {
    Log::Info("loading", "catalogue ready: handing over to the menu canvas");
    if (menuSceneCanvas) {
        menuSceneCanvas->SetActive(true);
    }
    Destroy(GetGameObject());
}

void LoadingScene::OnLoadingProgress(int percent) {
    if (persent) {
        persent->text = fmt::format("{}%", percent);
    }
}

} // namespace ruckus
