#pragma once

#include "platform/content/ReadContext.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace ruckus {

class ContentLibrary;
class GameObject;
class Transform;

/// Builds scene objects from the object nodes of a content file:
///
///     {"name": "Rooster", "tag": "Player", "layer": "Player", "active": true,
///      "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
///      "components": [{"type": "CharacterMotor", "SpeedValue": 6}],
///      "children": [ ...nodes... ]}
///
/// or a copy of another template with overrides: {"template": "Props/Crate", "name": "Crate2",
/// "position": [...], "components": [{"type": "Crate", "hp": 3}]}. Faults go to the read context;
/// references are left to its deferred steps.
class ObjectReader {
public:
    ObjectReader(ReadContext& context, ContentLibrary& library) : context(context), library(library) {}

    /// The root object of a template file, as a new template; named defaultName unless it says.
    GameObject* ReadTemplateRoot(const nlohmann::json& node, std::string_view defaultName);
    /// A root object of a scene file: in the active scene, or under `holder` (a template) when not null.
    GameObject* ReadSceneRoot(const nlohmann::json& node, Transform* holder);

private:
    enum class Place { TemplateRoot, SceneRoot, Child };

    GameObject* ReadNode(const nlohmann::json& node, Transform* parent, Place place,
                         std::string_view defaultName);
    GameObject* CreatePlain(const nlohmann::json& node, Transform* parent, Place place,
                            std::string_view defaultName);
    GameObject* CreateFromTemplate(const nlohmann::json& node, Transform* parent);
    bool CheckKeys(const nlohmann::json& node);
    void ReadProperties(const nlohmann::json& node, GameObject& object);
    void ReadLayer(const nlohmann::json& value, GameObject& object);
    void ReadComponents(const nlohmann::json& list, GameObject& object, bool isCopy);
    void ReadChildren(const nlohmann::json& list, GameObject& object);

    ReadContext& context;
    ContentLibrary& library;
};

} // namespace ruckus
