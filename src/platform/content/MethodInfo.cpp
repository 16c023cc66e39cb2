/*
 * Checks constants against a method's parameter kind and puts that kind into words for messages.
 * Enum parameters are looked up in EnumRegistry on each call, so the answer depends on what is
 * registered at that time.
 */
#include "platform/content/MethodInfo.h"

#include "platform/content/TypeNames.h"

namespace ruckus {

namespace {

bool IsEnumValue(const std::optional<std::type_index>& enumType, const MethodArg& arg) {
    const EnumInfo* info = enumType ? EnumRegistry::Find(*enumType) : nullptr;
    if (info == nullptr) {
        return false;
    }
    // A number must belong to a named value of the enum, and a text must be one of its names;
    // other kinds of argument do not fit.
    if (std::holds_alternative<int>(arg)) {
        return info->NameOf(std::get<int>(arg)) != nullptr;
    }
    return std::holds_alternative<std::string>(arg) && info->ValueOf(std::get<std::string>(arg)).has_value();
}

} // namespace

bool MethodInfo::AcceptsConstant(const MethodArg& arg) const {
    // Tested before the kind, so a missing constant fits even a method without a parameter.
    if (std::holds_alternative<std::monostate>(arg)) {
        return true;
    }
    switch (param) {
    case MethodParam::None:
        // Stricter than calling: invoke on a method without a parameter ignores the argument it is
        // given.
        return false;
    case MethodParam::Bool:
        return std::holds_alternative<bool>(arg);
    case MethodParam::Int:
        return std::holds_alternative<int>(arg);
    case MethodParam::Float:
        // A constant 2 fits a float parameter, as MethodArgAs<float> widens it to 2.0f; an int
        // parameter does not take 2.0f.
        return std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
    case MethodParam::String:
        return std::holds_alternative<std::string>(arg);
    case MethodParam::Enum:
        return IsEnumValue(enumType, arg);
    }
    return false;
}

std::string MethodInfo::ParamDescription() const {
    switch (param) {
    case MethodParam::None:
        return "no argument";
    case MethodParam::Bool:
        return "true or false";
    case MethodParam::Int:
        return "a whole number";
    case MethodParam::Float:
        return "a number";
    case MethodParam::String:
        return "a text";
    case MethodParam::Enum: {
        const EnumInfo* info = enumType ? EnumRegistry::Find(*enumType) : nullptr;
        return info != nullptr ? "a " + info->name + " value"
                               : "an unregistered enum " + TypeNames::Of(*enumType);
    }
    }
    return "?";
}

} // namespace ruckus
