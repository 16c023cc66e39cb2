/*
 * Holds the longer content readers: number lists, colours, object and template references, and
 * event bindings. Each checks the JSON's form and reports faults in the context instead of
 * throwing them. Bindings are checked against the component registry while reading, but whether
 * the target has the component is checked in a deferred step, once its reference can be resolved.
 */
#include "platform/content/FieldValue.h"

#include "platform/content/ContentIndex.h"

#include <algorithm>
#include <array>

namespace ruckus {

namespace {

// Tells whether a method can be bound without a constant. An Int event may feed a Float method,
// but a Float event may not feed an Int one. If either side is None there is nothing to compare,
// so the pair passes.
bool FitsEventValue(MethodParam param, MethodParam eventValue) {
    return param == MethodParam::None || eventValue == MethodParam::None || param == eventValue ||
           (param == MethodParam::Float && eventValue == MethodParam::Int);
}

std::string Describe(MethodParam param) {
    // A MethodInfo with only its param set, used to get the same wording as for a real method.
    MethodInfo probe;
    probe.param = param;
    return probe.ParamDescription();
}

// Stops at the first unknown key and reports it at that key's place in the file.
bool OnlyKeys(const nlohmann::json& value, std::initializer_list<std::string_view> keys,
              std::string_view what, ReadContext& context) {
    for (const auto& [key, member] : value.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            const auto scope = context.Enter(key);
            context.Error("{} has no \"{}\"", what, key);
            return false;
        }
    }
    return true;
}

std::optional<MethodArg> ReadConstant(const nlohmann::json& value, ReadContext& context) {
    if (value.is_boolean()) {
        return MethodArg(value.get<bool>());
    }
    // An integer that does not fit an int, such as 3000000000, is not a float to the JSON library
    // either, so it falls through to the error below instead of being rounded.
    if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
        value.get<int64_t>() <= std::numeric_limits<int>::max()) {
        return MethodArg(value.get<int>());
    }
    if (value.is_number_float()) {
        return MethodArg(value.get<float>());
    }
    if (value.is_string()) {
        return MethodArg(value.get<std::string>());
    }
    context.Error("expected a constant argument: true or false, a number or a text");
    return std::nullopt;
}

// The returned pointer leads into `value` and is valid only as long as that JSON is. Null means
// the error has been reported.
const std::string* RequiredText(const nlohmann::json& value, std::string_view key, ReadContext& context) {
    // Must come before value[key], because indexing a const JSON object with a missing key is
    // undefined.
    if (!value.contains(key)) {
        context.Error("a binding needs \"{}\"", key);
        return nullptr;
    }
    const auto scope = context.Enter(key);
    if (!value[key].is_string()) {
        context.Error("expected a text");
        return nullptr;
    }
    return value[key].get_ptr<const std::string*>();
}

} // namespace

bool ReadNumbers(const nlohmann::json& value, float* out, size_t count, ReadContext& context,
                 std::string_view form) {
    const bool fits = value.is_array() && value.size() == count &&
                      std::all_of(value.begin(), value.end(), [](const auto& n) { return n.is_number(); });
    if (!fits) {
        context.Error("expected {}", form);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        out[i] = value[i].get<float>();
        // A number can be fine as a double and still overflow a float: 1e39 becomes infinite.
        // `out` may then be partly filled, so callers use it only when the result is true.
        if (!std::isfinite(out[i])) {
            context.Error("number out of range");
            return false;
        }
    }
    return true;
}

void FieldValue<Color>::Read(const nlohmann::json& value, Color& out, ReadContext& context) {
    constexpr std::string_view form =
        "a colour: [r, g, b], [r, g, b, a] with channels from 0 to 1, or \"#RRGGBB\"";
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!text.starts_with('#') || !Color::TryParseHex(text, out)) {
            context.Error("expected {}", form);
        }
        return;
    }
    // Alpha starts at 1, so [1, 0.5, 0] gives an opaque colour.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    // Any length other than 4 is read as 3, so an array of 2 or 5 fails in ReadNumbers with the
    // colour message.
    const size_t count = value.is_array() && value.size() == 4 ? 4 : 3;
    if (!ReadNumbers(value, channels.data(), count, context, form)) {
        return;
    }
    // The preset alpha of 1 passes this test, so three-channel colours need no case of their own.
    if (std::any_of(channels.begin(), channels.end(), [](float c) { return c < 0.0f || c > 1.0f; })) {
        context.Error("expected {}", form);
        return;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
}

// Meant for deferred steps, when the object paths of the finished file are available. The caller
// must already have checked that "ref" is present and is text.
GameObject* ResolveObjectRef(const nlohmann::json& value, ReadContext& context) {
    std::string error;
    GameObject* object = context.Paths().Find(value["ref"].get<std::string>(), error);
    if (object == nullptr) {
        context.Error("broken reference \"{}\": {}", value["ref"].get<std::string>(), error);
    }
    return object;
}

void FieldValue<TemplateRef>::Read(const nlohmann::json& value, TemplateRef& out, ReadContext& context) {
    if (value.is_null()) {
        out = TemplateRef();
        return;
    }
    if (!value.is_object() || value.size() != 1 || !value.contains("template") ||
        !value["template"].is_string()) {
        context.Error("expected a template reference {{\"template\": \"Folder/Name\"}} or null");
        return;
    }
    if (context.Index() == nullptr) {
        context.Error("template references are read only from a content folder");
        return;
    }
    std::string error;
    if (const auto name = context.Index()->ResolveTemplate(value["template"].get<std::string>(), error)) {
        // Stores the full resource name, so a short "Rooster" is kept as "Characters/Rooster" when
        // that is its only match. The template itself is not loaded here.
        out = TemplateRef(*name);
    } else {
        context.Error("{}", error);
    }
}

void FieldValue<EventBinding>::Read(const nlohmann::json& value, EventBinding& out, ReadContext& context,
                                    MethodParam eventValue) {
    if (!value.is_object()) {
        context.Error(
            "expected a binding {{\"target\": {{\"ref\": ...}}, \"component\": ..., \"method\": ...}}");
        return;
    }
    if (!OnlyKeys(value, {"target", "component", "method", "arg"}, "a binding", context)) {
        return;
    }
    // All three required parts are checked before returning, so one pass over the file reports
    // every part that is missing.
    const std::string* component = RequiredText(value, "component", context);
    const std::string* method = RequiredText(value, "method", context);
    const bool hasTarget = value.contains("target") && !value["target"].is_null();
    if (!hasTarget) {
        context.Error("a binding needs a \"target\" object");
    }
    if (component == nullptr || method == nullptr || !hasTarget) {
        return;
    }
    const ComponentInfo* info = ComponentRegistry::Find(*component);
    if (info == nullptr) {
        const auto scope = context.Enter("component");
        context.Error("unknown component type \"{}\"", *component);
        return;
    }
    const MethodInfo* called = info->FindMethod(*method);
    if (called == nullptr) {
        const auto scope = context.Enter("method");
        context.Error("{} has no method \"{}\" to call (it has: {})", info->name, *method,
                      info->MethodNames());
        return;
    }
    out.component = info->name;
    out.method = called->name;
    if (value.contains("arg")) {
        const auto scope = context.Enter("arg");
        const auto constant = ReadConstant(value["arg"], context);
        // A constant of the wrong kind is reported and not stored, but reading goes on so that
        // faults in the target show up too. An unreadable constant has already been reported by
        // ReadConstant.
        if (constant && !called->AcceptsConstant(*constant)) {
            context.Error("{}.{} takes {}", info->name, called->name, called->ParamDescription());
        } else if (constant) {
            // Only a given constant sets out.arg; otherwise Invoke passes the event's value.
            out.arg = *constant;
        }
    } else if (!FitsEventValue(called->param, eventValue)) {
        context.Error("{}.{} takes {} but the event passes {}: give a constant \"arg\"", info->name,
                      called->name, called->ParamDescription(), Describe(eventValue));
    }
    const auto scope = context.Enter("target");
    // This queues the step that fills out.target; the reference is still empty when the call
    // returns.
    FieldValue<Ref<GameObject>>::Read(value["target"], out.target, context);
    EventBinding* binding = &out;
    // Queued after the reference's own step, because it needs the resolved target. It keeps the
    // address of `out`, so the binding must not move before the deferred steps run. A target that
    // is still empty is skipped, as a broken reference has its own error.
    context.Defer([binding, info](ReadContext& later) {
        GameObject* target = binding->target.Get();
        if (target != nullptr && info->find(*target) == nullptr) {
            later.Error("object \"{}\" has no {} component", target->Name(), info->name);
        }
    });
}

} // namespace ruckus
