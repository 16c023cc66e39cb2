#include "sandbox/InventoryItem.h"

#include "match/DataModel.h"
#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

std::string WithoutAll(std::string text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

const ComponentType<InventoryItem> type{
    "InventoryItem",
    {Field("id", &InventoryItem::id), Field("categoryId", &InventoryItem::categoryId),
     Field("category", &InventoryItem::category), Field("hp", &InventoryItem::hp),
     Field("order", &InventoryItem::order), Field("_prefabName", &InventoryItem::_prefabName)}};

} // namespace

std::string InventoryItem::prefabName() const {
    if (!_prefabName.empty()) {
        return _prefabName;
    }
    return WithoutAll(WithoutAll(Name(), "(Clone)"), " ");
}

std::string InventoryItem::CategoryFolderName() const {
    const DataModel* catalogue = DataModel::instance();
    if (catalogue == nullptr) {
        return {};
    }
    for (const auto& entry : catalogue->InventoryCategories) {
        if (entry.id == categoryId) {
            return entry.name;
        }
    }
    return {};
}

std::string InventoryItem::ResourcePath() const {
    return "Prefabs/Inventory/" + CategoryFolderName() + "/" + prefabName();
}

} // namespace ruckus
