#pragma once

#include "platform/core/ComponentBase.h"

#include <string>

namespace ruckus {

/// Sits next to a text label and carries the label's text in up to six languages itself; on start
/// the label shows the one of the system language, or the English one.
class LocalizedLabel2 : public ComponentBase<LocalizedLabel2> {
public:
    std::string englishText;
    std::string russianText;
    std::string spanishText;
    std::string portugueseText;
    std::string frenchText;
    std::string germanText;
    /// Keep the label's own font instead of the language's.
    bool saveMyFont = false;

    /// The text for the system language: its own text when set, otherwise the English one.
    const std::string& ChosenText() const;

    void Start() override;
};

} // namespace ruckus
