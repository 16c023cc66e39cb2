#pragma once

#include "platform/services/Application.h"
#include "support/PhoneScreens.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace ruckus {

class FontSet;
class GameObject;

namespace test {

using ScreenAndLanguage = std::tuple<ScreenSize, SystemLanguage>;

/// Every phone shape, in English and in Russian.
inline auto PhonesInBothLanguages() {
    return ::testing::Combine(PhoneScreens(),
                              ::testing::Values(SystemLanguage::English, SystemLanguage::Russian));
}

/// "1920x1080Russian", the name of a parameterised case.
std::string ScreenAndLanguageName(const ::testing::TestParamInfo<ScreenAndLanguage>& info);

/// Shows every object under object, hidden panels included, so their labels start and lay out.
void ShowEverything(GameObject& object);

/// The texts under root (active ones) that overrun their rectangles on the current screen even
/// at the smallest size the interface draws them at, each as "path: text (what overruns)".
/// `widest` names objects whose text changes while playing by their name ("Count") and gives the
/// widest text each may show, which is measured in place of the one it shows now.
std::vector<std::string> TextsThatOverrun(const GameObject& root, FontSet& fonts,
                                          const std::map<std::string, std::string>& widest = {});

} // namespace test
} // namespace ruckus
