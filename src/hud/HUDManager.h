#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace ruckus {

class Camera;
class Canvas;
class CharacterMotor;
class PlayerUIHUD;
class Text;
class Vehicle;

/// The world-anchored overlays of a map scene: a name plate over every other character, placed
/// over its head each frame, and the damage numbers that rise and fade where the local player's
/// bullets hit. A plate hides while its character is dead, farther than maxDistance from the
/// camera, or behind a wall; one behind the camera is moved off the screen. A vehicle somebody
/// drives gets a plate too, on the clients that do not drive it, in its driver's name and colour.
class HUDManager : public ComponentBase<HUDManager> {
public:
    /// Damage numbers made up front.
    static constexpr int DamageTextPoolSize = 5;
    /// Seconds a damage number rises and fades.
    static constexpr float DamageTextSeconds = 0.35f;
    /// Where a plate behind the camera goes, canvas units.
    static constexpr Vector2 OffScreen{-9900.0f, -9900.0f};

    /// The manager of the current map scene, or none.
    static HUDManager* instance();

    std::vector<Ref<PlayerUIHUD>> huds;
    /// The name plate template.
    TemplateRef hudPrefab;
    /// The main camera, taken on start (and again should it go).
    Ref<Camera> cam;
    Ref<Canvas> canvas;
    bool initialized = false;
    /// The floating damage text template.
    TemplateRef textDmgPrefab;
    Color dmgTextColor = Color::White;
    /// World units from the camera beyond which plates hide.
    float maxDistance = 60.0f;
    /// The layers of what hides a plate behind it: the map's walls and props.
    uint32_t wallLayers = 1u | (1u << 12);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Floats the damage at the world point.
    void ShowTextDamage(float dmg, Vector3 point);
    /// How many damage numbers are rising now.
    size_t DamageNumbersShown() const { return damageTexts.size(); }
    /// The driver's team indicator over a vehicle: a plate with the driver's name in its team's
    /// colour ("lol car" in the colour of no team when it has no driver), without a health line.
    void CreateCarTeamIndicator(Vehicle& car);
    void RemoveCarTeamIndicator(const Vehicle& car);

    /// The name a vehicle's plate shows when the vehicle has no driver.
    static constexpr const char* DriverlessName = "lol car";

private:
    struct DamageText {
        Ref<Text> text;
        Vector2 start;
        float elapsed = 0.0f;
    };

    Routine CreatePlate(Ref<CharacterMotor> character);
    Routine CreateCarPlate(Ref<Vehicle> car);
    /// A new plate under the HUD that follows target with view id id; none without a template.
    PlayerUIHUD* MakePlate(Transform& target, int id);
    void RemovePlates(int viewId);
    PlayerUIHUD* PlateOf(int viewId) const;
    void RemovePlate(const CharacterMotor& character);
    /// One pass over the plates, placing each over its target.
    void PlacePlates();
    void PlacePlate(PlayerUIHUD& plate, const Camera& camera) const;
    /// Lifts the plates shown that would cover nearer characters' plates.
    void StackShownPlates(const Camera& camera);
    bool Hidden(const PlayerUIHUD& plate, const Camera& camera) const;
    void AnimateDamageTexts();
    float ScaleFactor() const;
    Camera* MainCamera();

    std::vector<DamageText> damageTexts;
    int damageFontSize = 0;
    Subscription playerJoined;
    Subscription playerDisconnected;
    Subscription bodyHit;
    Subscription seatTaken;
    Subscription seatFreed;
};

} // namespace ruckus
