/*
 * Logs each call a widget binding makes as a short string, in call order, so a test can compare
 * the sequence and the arguments with one list.
 */
#pragma once

#include "platform/core/ComponentBase.h"

#include <string>
#include <vector>

namespace ruckus::test {

/// A menu screen stand-in whose methods the widgets' content bindings call.
class UiTestScreen : public ComponentBase<UiTestScreen> {
public:
    std::vector<std::string> calls;

    void OnShopBtnClick() { calls.push_back("shop"); }
    void OnTab(int mode) { calls.push_back("tab " + std::to_string(mode)); }
    void OnNextWeapon(int sign) { calls.push_back("next " + std::to_string(sign)); }
    void HandleSoundToggle(bool isOn) { calls.push_back(isOn ? "sound on" : "sound off"); }
    // std::to_string writes six decimals, so 4 is logged as "fill 4.000000".
    void HandleFill(float value) { calls.push_back("fill " + std::to_string(value)); }
    void HandleFOVInput(const std::string& text) { calls.push_back("fov " + text); }
};

} // namespace ruckus::test
