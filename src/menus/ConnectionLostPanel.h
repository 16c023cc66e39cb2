#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Text;

/// Tells the player in a match that the connection to the room server is lost, why, and offers
/// the way back to the menu.
class ConnectionLostPanel : public ComponentBase<ConnectionLostPanel> {
public:
    Ref<GameObject> panel;
    Ref<Text> reasonLbl;

    void Awake() override;

    void OnMenuBtnClick();

private:
    void OnConnectionLost();

    Subscription connectionLost;
};

} // namespace ruckus
