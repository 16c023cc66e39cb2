#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

class CharacterMotor;

/// The jetpack below a character: while it runs it holds the local player's vertical speed at
/// LiftSpeed. Flight does not use fuel; an empty tank refuses to start.
class JetPack : public ComponentBase<JetPack> {
public:
    /// On the owner's client: its character's jetpack started, ran a frame, stopped or got fuel,
    /// so the fuel gauge follows it.
    static Event<const JetPack&>& LocalJetPackChanged();

    static constexpr float LiftSpeed = 6.5f;
    /// The fuel gauge is full at 20.
    static constexpr float GaugePerFuel = 0.05f;

    bool isRunning = false;
    float fuelCount = 20.0f;
    Ref<CharacterMotor> myPlayer;

    /// Registers with the character above as its jetpack.
    void Awake() override;
    void Update() override;

    /// Shows "Fuel have ended!" and does nothing when the tank is empty.
    void StartFlight();
    void StopFlight();
    void AddFuel(float count);
    /// The fuel gauge's fill, 0..1 for 0..20 fuel.
    float GaugeFill() const { return fuelCount * GaugePerFuel; }

private:
    void Tell() const;
};

} // namespace ruckus
