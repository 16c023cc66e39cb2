/*
 * Finds interface labels whose text does not fit its rectangle on the current screen. A test first
 * calls ShowEverything so that hidden panels count too, then TextsThatOverrun, which fits each
 * text as its label would draw it and describes the failures.
 */
#include "support/TextFit.h"

#include "platform/core/GameObject.h"
#include "platform/render/FontSet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace ruckus::test {

namespace {

std::string PathOf(const GameObject& object, const GameObject& root) {
    std::string path = object.Name();
    // Climbs towards the root and puts each parent's name in front, leaving out the root itself,
    // as in \"Panel/Row/Count\".
    for (const Transform* t = object.GetTransform().Parent(); t != nullptr && &t->GetGameObject() != &root;
         t = t->Parent()) {
        path = t->GetGameObject().Name() + "/" + path;
    }
    return path;
}

} // namespace

std::string ScreenAndLanguageName(const ::testing::TestParamInfo<ScreenAndLanguage>& info) {
    const bool russian = std::get<1>(info.param) == SystemLanguage::Russian;
    return ScreenName({std::get<0>(info.param), info.index}) + (russian ? "Russian" : "English");
}

void ShowEverything(GameObject& object) {
    // The parent is activated before its children, so each child wakes under an active parent.
    object.SetActive(true);
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        ShowEverything(transform.GetChild(i)->GetGameObject());
    }
}

std::vector<std::string> TextsThatOverrun(const GameObject& root, FontSet& fonts,
                                          const std::map<std::string, std::string>& widest) {
    std::vector<std::string> overruns;
    for (const Text* shown : root.GetComponentsInChildren<Text>()) {
        const RectTransform* rect = shown->GetComponent<RectTransform>();
        const Canvas* canvas = rect != nullptr ? RectUtil::RootCanvas(*rect) : nullptr;
        // The emptiness check looks at the text shown now, so an empty label is skipped even when
        // `widest` has an entry for it.
        if (canvas == nullptr || shown->VisibleText().empty()) {
            continue;
        }
        const auto found = widest.find(shown->GetGameObject().Name());
        const std::string& text = found != widest.end() ? found->second : shown->text;
        // The replacement text is parsed with the label's own colour, weight and tag setting, so
        // it measures as it would be drawn.
        const auto runs = RichText::Parse(text, shown->color, shown->Bold(), shown->richText);
        const Rect screen = RectUtil::ScreenRect(*rect).value_or(Rect{});
        const FontSet::Fit fit =
            fonts.FitRuns(runs, shown->color, FontSet::PixelSize(*shown, canvas->ScaleFactor()),
                          {screen.width, screen.height});
        if (!fit.fits) {
            // Measured only for the message, at the size the fit ended on, to show by how much the
            // text overruns.
            const FontSet::Extent extent =
                fonts.Measure(runs, fit.pixelSize, FontSet::OutlineFor(shown->color, fit.pixelSize));
            overruns.push_back(fmt::format("{}: \"{}\" is {}x{} px at {} px, its rectangle {:.0f}x{:.0f}",
                                           PathOf(shown->GetGameObject(), root), text, extent.width,
                                           extent.height, fit.pixelSize, screen.width, screen.height));
        }
    }
    return overruns;
}

} // namespace ruckus::test
