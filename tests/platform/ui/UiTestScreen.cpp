/*
 * Registers UiTestScreen with the content system through a static object, so that JSON content can
 * add it by type name and bind widget events to its methods. A binding's method string has to
 * match one of the names listed here.
 */
#include "UiTestScreen.h"

#include "platform/content/ComponentType.h"

namespace ruckus::test {

namespace {

const ComponentType<UiTestScreen> type{"UiTestScreen",
                                       {},
                                       {Method("OnShopBtnClick", &UiTestScreen::OnShopBtnClick),
                                        Method("OnTab", &UiTestScreen::OnTab),
                                        Method("OnNextWeapon", &UiTestScreen::OnNextWeapon),
                                        Method("HandleSoundToggle", &UiTestScreen::HandleSoundToggle),
                                        Method("HandleFill", &UiTestScreen::HandleFill),
                                        Method("HandleFOVInput", &UiTestScreen::HandleFOVInput)}};

} // namespace

} // namespace ruckus::test
