/*
 * Builds game objects from JSON nodes, recursing through their children. Each node is checked for
 * unknown keys, then created plain or copied from a template, and only then given its properties,
 * components and children, in that order. Errors go to the shared ReadContext, whose nested scopes
 * track the position in the document. A fault in a property, component or child does not stop the
 * rest of the node, so a returned object does not mean that the read had no errors.
 */
#include "platform/content/ObjectReader.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldValue.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <array>

namespace ruckus {

namespace {

// The message in CheckKeys lists these same keys by hand, so a new key has to be added in both
// places.
constexpr std::array<std::string_view, 10> kNodeKeys{
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template"};

template <class T>
bool ReadMember(const nlohmann::json& node, std::string_view key, T& out, ReadContext& context) {
    if (!node.contains(key)) {
        return false;
    }
    const auto scope = context.Enter(key);
    // Success is judged by whether the error count grew. A missing key returns false without an
    // error, so callers cannot tell it from a bad value by the result alone.
    const size_t before = context.Errors().size();
    FieldValue<T>::Read(node[key], out, context);
    return context.Errors().size() == before;
}

} // namespace

GameObject* ObjectReader::ReadTemplateRoot(const nlohmann::json& node, std::string_view defaultName) {
    // A root that is not an object passes this test and is reported by ReadNode.
    if (node.is_object() && node.contains("template")) {
        const auto scope = context.Enter("template");
        context.Error("a template file's root object cannot be a copy of another template");
        return nullptr;
    }
    return ReadNode(node, nullptr, Place::TemplateRoot, defaultName);
}

GameObject* ObjectReader::ReadSceneRoot(const nlohmann::json& node, Transform* holder) {
    // Without a holder the object has no parent. CreatePlain tests only for TemplateRoot, so Child
    // and SceneRoot are created the same way there.
    return ReadNode(node, holder, holder != nullptr ? Place::Child : Place::SceneRoot, "GameObject");
}

GameObject* ObjectReader::ReadNode(const nlohmann::json& node, Transform* parent, Place place,
                                   std::string_view defaultName) {
    if (!node.is_object()) {
        context.Error("expected an object node");
        return nullptr;
    }
    // An unknown key refuses the whole node before any object is created, so its children are not
    // read either.
    if (!CheckKeys(node)) {
        return nullptr;
    }
    GameObject* object = node.contains("template") ? CreateFromTemplate(node, parent)
                                                   : CreatePlain(node, parent, place, defaultName);
    if (object == nullptr) {
        return nullptr;
    }
    ReadProperties(node, *object);
    if (node.contains("components")) {
        const auto scope = context.Enter("components");
        // The last argument tells ReadComponents that the object may already have components from
        // its template.
        ReadComponents(node["components"], *object, node.contains("template"));
    }
    if (node.contains("children")) {
        const auto scope = context.Enter("children");
        // Child nodes create new objects even on a copy; none is matched by name to a child that
        // is already there.
        ReadChildren(node["children"], *object);
    }
    return object;
}

bool ObjectReader::CheckKeys(const nlohmann::json& node) {
    // The loop runs on after a bad key, so one read reports all the unknown keys of the node.
    bool known = true;
    for (const auto& [key, value] : node.items()) {
        if (std::find(kNodeKeys.begin(), kNodeKeys.end(), key) == kNodeKeys.end()) {
            const auto scope = context.Enter(key);
            context.Error(
                "an object node has no \"{}\" (it has name, tag, layer, active, position, rotation, "
                "scale, components, children or template)",
                key);
            known = false;
        }
    }
    return known;
}

GameObject* ObjectReader::CreatePlain(const nlohmann::json& node, Transform* parent, Place place,
                                      std::string_view defaultName) {
    // The default name stays when the node has no "name".
    std::string name(defaultName);
    ReadMember(node, "name", name, context);
    if (place == Place::TemplateRoot) {
        return &GameObject::CreateTemplate(std::move(name));
    }
    GameObject& object = GameObject::Create(std::move(name));
    if (parent != nullptr) {
        // Parenting comes before ReadProperties, which sets the position, rotation and scale as
        // local values under this parent.
        object.GetTransform().SetParent(parent, false);
    }
    return &object;
}

GameObject* ObjectReader::CreateFromTemplate(const nlohmann::json& node, Transform* parent) {
    const auto scope = context.Enter("template");
    if (!node["template"].is_string()) {
        context.Error("expected a template name");
        return nullptr;
    }
    std::string error;
    const GameObject* original = library.LoadTemplate(node["template"].get<std::string>(), error);
    if (original == nullptr) {
        context.Error("{}", error);
        return nullptr;
    }
    GameObject& copy = Object::Instantiate(*original, parent, false);
    // The copy starts with its template's name; ReadProperties replaces it afterwards if the node
    // has its own.
    copy.SetName(original->Name());
    return &copy;
}

void ObjectReader::ReadProperties(const nlohmann::json& node, GameObject& object) {
    std::string text;
    // Only copies read the name here. CreatePlain has already read it for plain nodes, and a
    // second read would report a bad name twice.
    if (node.contains("template") && ReadMember(node, "name", text, context)) {
        object.SetName(text);
    }
    if (ReadMember(node, "tag", text, context)) {
        object.SetTag(text);
    }
    // A layer may be a name or a number, so it does not go through ReadMember.
    if (node.contains("layer")) {
        const auto scope = context.Enter("layer");
        ReadLayer(node["layer"], object);
    }
    Transform& transform = object.GetTransform();
    Vector3 vector;
    // Each setter runs only when its key is present and read without error. A copy therefore keeps
    // its template's value for whatever the node leaves out.
    if (ReadMember(node, "position", vector, context)) {
        transform.SetLocalPosition(vector);
    }
    Quaternion rotation;
    if (ReadMember(node, "rotation", rotation, context)) {
        transform.SetLocalRotation(rotation);
    }
    if (ReadMember(node, "scale", vector, context)) {
        transform.SetLocalScale(vector);
    }
    bool active = true;
    // Components are read after this method, so on a node with "active": false they are added
    // after SetActive(false).
    if (ReadMember(node, "active", active, context)) {
        object.SetActive(active);
    }
}

void ObjectReader::ReadLayer(const nlohmann::json& value, GameObject& object) {
    if (value.is_string()) {
        const auto* index = context.Index();
        // Without a content index no layer name can be resolved, and the name is reported like an
        // unknown one.
        const auto layer = index != nullptr ? index->LayerByName(value.get<std::string>()) : std::nullopt;
        if (layer) {
            object.SetLayer(*layer);
        } else {
            context.Error("no layer named \"{}\" in layers.json", value.get<std::string>());
        }
        return;
    }
    int layer = 0;
    const size_t before = context.Errors().size();
    FieldValue<int>::Read(value, layer, context);
    // Stops here after a failed read, so that a bad value neither gets a second error nor goes on
    // to set a layer.
    if (context.Errors().size() != before) {
        return;
    }
    if (layer < 0 || layer >= ContentIndex::kLayerCount) {
        context.Error("expected a layer number from 0 to {} or a layer name", ContentIndex::kLayerCount - 1);
        return;
    }
    object.SetLayer(layer);
}

void ObjectReader::ReadComponents(const nlohmann::json& list, GameObject& object, bool isCopy) {
    if (!list.is_array()) {
        context.Error("expected a list of components");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto scope = context.Enter(i);
        const auto& entry = list[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            context.Error("expected a component {{\"type\": \"TypeName\", field: value, ...}}");
            // A bad entry is skipped with its error and the entries after it are still read.
            continue;
        }
        const ComponentInfo* info = ComponentRegistry::Find(entry["type"].get<std::string>());
        if (info == nullptr) {
            const auto typeScope = context.Enter("type");
            context.Error("unknown component type \"{}\"", entry["type"].get<std::string>());
            continue;
        }
        // On a copy of a template, an entry of a type the copy already has changes that component.
        Component* component = isCopy ? info->find(object) : nullptr;
        // Matters only when the component has to be created: a type without add can still be
        // changed on a copy that already has it.
        if (component == nullptr && !info->add) {
            context.Error("{} cannot be created from content (it has no default constructor)", info->name);
            continue;
        }
        if (component == nullptr) {
            // On a plain node each valid entry gets here, so two entries of one type call add
            // twice.
            component = &info->add(object);
        }
        // Fields sit beside "type", or under "fields" for a component with a field named "type".
        info->fields.Read(info->owner(*component), entry, context, info->name, {"type", "fields"});
        if (entry.contains("fields")) {
            const auto fieldsScope = context.Enter("fields");
            // This second pass runs after the fields beside "type", so when both places give the
            // same field, the one under "fields" is read last.
            info->fields.Read(info->owner(*component), entry["fields"], context, info->name);
        }
        // Validation is optional per type and waits for both passes, so it sees the fields
        // together. It also runs when some of them had errors.
        if (info->validate) {
            info->validate(*component);
        }
    }
}

void ObjectReader::ReadChildren(const nlohmann::json& list, GameObject& object) {
    if (!list.is_array()) {
        context.Error("expected a list of child nodes");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto scope = context.Enter(i);
        // The result is not needed: a child that fails has reported its error, and its siblings
        // are still read.
        ReadNode(list[i], &object.GetTransform(), Place::Child, "GameObject");
    }
}

} // namespace ruckus
