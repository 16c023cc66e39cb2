#pragma once

#include "platform/core/ComponentBase.h"

#include <string>
#include <string_view>

namespace ruckus {

class Text;

/// Sits next to a text label and shows the text of its key in the interface language, in that
/// language's font.
class LocalizedLabel : public ComponentBase<LocalizedLabel> {
public:
    std::string localizationKey;
    /// Keep the label's own font instead of the language's.
    bool saveMyFont = false;

    /// Shows key's text in the language's font.
    void SetTextByKey(std::string_view key);

    void Start() override;

    /// The text label next to owner; none (with a log line) when it has none.
    static Text* LabelOf(const Component& owner);
};

} // namespace ruckus
