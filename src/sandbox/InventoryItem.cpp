/*
 * Works out where a placed object's prefab lies from its catalogue numbers, and carries damage
 * through to removal on all clients. ApplyDamage lowers hp only on the client where it runs; once
 * that reaches zero it sends DestroySelfR to everyone, and the receiver for which IsMine holds
 * does the destroying.
 */
#include "sandbox/InventoryItem.h"

#include "match/DataModel.h"
#include "match/ViewCall.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/RpcRegistry.h"

#include <cmath>

namespace ruckus {

namespace {

std::string WithoutAll(std::string text, std::string_view part) {
    // The search resumes where the erased part began, so two spaces in a row both go. The part
    // must not be empty, or the loop would find it at the same place forever.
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

/// Whoever used up the hit points says so; only the owner acts on it.
const bool registered =
    RpcRegistry::Add("DestroySelfR", &InventoryItem::DestroySelfR, RpcTarget::All, RpcSenders::AnyMember);

} // namespace

std::string InventoryItem::prefabName() const {
    if (!_prefabName.empty()) {
        return _prefabName;
    }
    // With no template name, an object called "Wood Box(Clone)" gives "WoodBox".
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

void InventoryItem::ApplyDamage(float val, int) {
    // A negative value would add hit points and NaN would spoil hp for good, so both are ignored.
    // After the destroy call has gone out, further hits must not send it again.
    if (!std::isfinite(val) || val < 0.0f || destroySent) {
        return;
    }
    hp -= val;
    if (hp <= 0.0f) {
        destroySent = true;
        ViewCall::Send(*this, &InventoryItem::DestroySelfR, "DestroySelfR", RpcTarget::All);
    }
}

void InventoryItem::DestroySelfR() {
    if (IsMine()) {
        ViewCall::DestroyEverywhere(*this);
    }
}

bool InventoryItem::IsMine() const {
    const NetView* view = ViewCall::ViewOf(*this);
    return view == nullptr || view->IsMine();
}

int InventoryItem::ViewId() const {
    const NetView* view = ViewCall::ViewOf(*this);
    return view != nullptr ? view->ViewId() : 0;
}

} // namespace ruckus
