#pragma once

#include "platform/content/FieldInfo.h"
#include "platform/content/FieldSet.h"
#include "platform/content/FieldValue.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <string_view>
#include <type_traits>

namespace ruckus {

/// A member named for content, before it is bound to the type that registers it.
template <class C, class M>
struct FieldSpec {
    std::string_view name;
    M C::*member;
};

/// Names a member for content: `Field("SpeedValue", &CharacterMotor::SpeedValue)`. The member's
/// type is checked at compile time against the supported value types.
template <class C, class M>
constexpr FieldSpec<C, M> Field(std::string_view name, M C::*member) {
    return {name, member};
}

/// A field of owner type T; converts from any FieldSpec of T or of one of T's bases.
template <class T>
class FieldOf {
public:
    template <class C, class M>
    requires std::is_base_of_v<C, T> FieldOf(FieldSpec<C, M> spec)
        : info(Make<M>(spec.name, static_cast<M T::*>(spec.member))) {}

    const FieldInfo& Info() const { return info; }

private:
    template <class M>
    static FieldInfo Make(std::string_view name, M T::*member) {
        FieldInfo info;
        info.name = std::string(name);
        info.read = [member](void* owner, const nlohmann::json& value, ReadContext& context) {
            FieldValue<M>::Read(value, static_cast<T*>(owner)->*member, context);
        };
        FieldValue<M>::Needs(info);
        return info;
    }

    FieldInfo info;
};

/// Turns a registration's field list into a FieldSet.
template <class T, class List>
FieldSet MakeFieldSet(const List& fields) {
    std::vector<FieldInfo> infos;
    infos.reserve(fields.size());
    for (const auto& field : fields) {
        infos.push_back(field.Info());
    }
    return FieldSet(std::move(infos));
}

} // namespace ruckus
