#include "character/CharacterMotor.h"
#include "character/DamageLimit.h"
#include "character/PlayerClothingManager.h"

#include "economy/StorageController.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/ViewCall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "platform/services/Utf8.h"
#include "shared/EnumNames.h"
#include "shared/PlayerText.h"

#include <charconv>
#include <optional>

namespace ruckus {

namespace {

/// Longest player name shown, in characters: the name field's limit.
constexpr size_t kMaxNameLength = 13;

/// The calls on a character's view. Damage comes from whoever detected the hit; everything else
/// only from the character's owner.
const bool registered =
    RpcRegistry::Add(
        "DamageRPC",
        static_cast<void (CharacterMotor::*)(float, int, const RpcInfo&)>(&CharacterMotor::DamageRPC),
        RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("UpdateHP", &CharacterMotor::UpdateHP, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("RespawnRPC", &CharacterMotor::RespawnRPC, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("SynsPropsR", &CharacterMotor::SynsPropsR, RpcTarget::Others, RpcSenders::Owner) &&
    RpcRegistry::Add("WriteChatFragMsgR", &CharacterMotor::WriteChatFragMsgR, RpcTarget::All,
                     RpcSenders::Owner) &&
    RpcRegistry::Add("EnterPauseModeRPC", &CharacterMotor::EnterPauseModeRPC, RpcTarget::All,
                     RpcSenders::Owner) &&
    RpcRegistry::Add("OutFromPauseModeRPC", &CharacterMotor::OutFromPauseModeRPC, RpcTarget::All,
                     RpcSenders::Owner) &&
    RpcRegistry::Add("OnStartJetFlyingRPC", &CharacterMotor::OnStartJetFlyingRPC, RpcTarget::Others,
                     RpcSenders::Owner) &&
    RpcRegistry::Add("OnStopJetFlyingRPC", &CharacterMotor::OnStopJetFlyingRPC, RpcTarget::Others,
                     RpcSenders::Owner);

std::optional<std::string> TextAt(const std::vector<NetValue>& data, size_t index) {
    if (index >= data.size()) {
        return std::nullopt;
    }
    const auto* text = std::get_if<std::string>(&data[index]);
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

/// Entries 2 to 5: the hat, eyes, smile and shoes, by shop id.
void WearClothing(PlayerClothingManager& clothing, const std::vector<NetValue>& data) {
    clothing.WearHat(TextAt(data, 2).value_or(""));
    clothing.WearEyes(TextAt(data, 3).value_or(""));
    clothing.WearSmile(TextAt(data, 4).value_or(""));
    clothing.WearShoes(TextAt(data, 5).value_or(""));
}

/// The team entry as the spawner wrote it: a number, or its text. None when it is neither;
/// no value at all when the text is empty.
std::optional<TeamID> TeamAt(const std::vector<NetValue>& data, size_t index) {
    if (index >= data.size()) {
        return TeamID::None;
    }
    const std::string text = TextAt(data, index).value_or(NetValueText(data[index]));
    if (text.empty()) {
        return std::nullopt;
    }
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? TeamFromWire(value) : TeamID::None;
}

/// A character's name as the kill line shows it, in its team's colour relative to this player.
std::string KillLineName(const CharacterMotor& character) {
    const GameController* controller = GameController::instance();
    const Color colour = controller != nullptr ? controller->GetTemRelColor(character.myTeam) : Color::White;
    return "<b><color=#" + colour.ToHexRGB() + ">" + character.playerInfo.name + "</color></b>";
}

} // namespace

int CharacterMotor::ViewId() const {
    const NetView* view = ViewCall::ViewOf(*this);
    return view != nullptr ? view->ViewId() : 0;
}

bool CharacterMotor::IsMine() const {
    const NetView* view = ViewCall::ViewOf(*this);
    return view == nullptr || view->IsMine();
}

CharacterMotor* CharacterMotor::Find(int viewId) {
    NetView* view = viewId > 0 ? NetView::Find(viewId) : nullptr;
    return view != nullptr ? view->GetGameObject().GetComponent<CharacterMotor>() : nullptr;
}

std::string CharacterMotor::CleanName(std::string_view name) {
    const std::string clean =
        Utf8::TrimEnd(Utf8::Left(Utf8::Trim(PlayerText::Neutralise(name)), kMaxNameLength));
    return clean.empty() ? PlayerInfo{}.name : clean;
}

void CharacterMotor::ApplySkinClothing() {
    const NetView* view = ViewCall::ViewOf(*this);
    if (view == nullptr || view->InstantiationData().empty()) {
        return;
    }
    const std::vector<NetValue>& data = view->InstantiationData();
    playerInfo.name = CleanName(TextAt(data, 0).value_or(""));
    if (const std::optional<TeamID> team = TeamAt(data, 1)) {
        myTeam = *team;
    }
    if (const std::optional<std::string> uid = TextAt(data, 6)) {
        playerInfo.uid = *uid;
    }
    const std::string team = EnumName(myTeam);
    GetGameObject().SetName(IsMine() ? "-------OurPlayer-------" + team + "_" + playerInfo.name
                                     : "Player_" + team + "__" + playerInfo.name);
    // The owner wears its clothing too: in first person CharacterLook hides the whole body, and in
    // third person the player sees their own chicken as the others do.
    if (PlayerClothingManager* clothing = GetComponent<PlayerClothingManager>()) {
        WearClothing(*clothing, data);
    }
}

void CharacterMotor::AnnounceJoin() {
    // A computer fighter joins under the name it was made with and leaves the client's own alone.
    if (isComputerFighter) {
        ApplySkinClothing();
        ChatLinePosted.Raise(playerInfo.name + " joined game", true);
        return;
    }
    const StorageController* storage = StorageController::instance();
    const std::string name = CleanName(storage != nullptr ? storage->PlayerNickname() : playerInfo.name);
    Network::Client().SetNickName(name);
    ChatLinePosted.Raise(name + " joined game", true);
}

void CharacterMotor::AnnounceLeave() const {
    const DataModel* catalogue = DataModel::instance();
    const Color colour = catalogue != nullptr ? catalogue->TeamColor(myTeam) : Color::White;
    ChatLinePosted.Raise(
        "<b><color=#" + colour.ToHexRGB() + ">" + playerInfo.name + "</color></b> has left game!", false);
}

void CharacterMotor::DamageRPC(float dmg, int fromWhom, const RpcInfo& info) {
    // The owner's own damage (a long fall, hunger) is its own to judge; another's is one hit.
    if (info.sender != Network::Client().ActingOwnerOf(ViewId()) && dmg > MaxDamageOfOneHit) {
        Log::Warning("character",
                     "'{}': actor {} sent {} damage in one call; it counts as {}, the most one hit deals",
                     Name(), info.sender, dmg, MaxDamageOfOneHit);
        dmg = MaxDamageOfOneHit;
    }
    // Only the world (-1) and no player (0) are anyone's to name; any other attacker must be one
    // of the sender's own objects, so nobody can pass off damage, and the kill, as another's.
    const bool ownAttacker =
        fromWhom == -1 || fromWhom == 0 || Network::Client().ActingOwnerOf(fromWhom) == info.sender;
    if (!ownAttacker) {
        Log::Warning("character", "'{}': actor {} sent damage in the name of view {}; counted as no player's",
                     Name(), info.sender, fromWhom);
    }
    DamageRPC(dmg, ownAttacker ? fromWhom : 0);
}

void CharacterMotor::WriteChatFragMsgR(int killerViewId, int targetViewId) {
    const CharacterMotor* killer = Find(killerViewId);
    const CharacterMotor* victim = Find(targetViewId);
    if (killer == nullptr || victim == nullptr) {
        return;
    }
    ChatLinePosted.Raise(KillLineName(*killer) + "  killed  " + KillLineName(*victim), false);
}

void CharacterMotor::SendDamageRPC(float dmg, int fromWhom) {
    using Handler = void (CharacterMotor::*)(float, int);
    ViewCall::Send(*this, static_cast<Handler>(&CharacterMotor::DamageRPC), "DamageRPC", RpcTarget::All, dmg,
                   fromWhom);
}

void CharacterMotor::SendUpdateHP(float newHP) {
    ViewCall::Send(*this, &CharacterMotor::UpdateHP, "UpdateHP", RpcTarget::All, newHP);
}

void CharacterMotor::SendRespawnRPC() {
    ViewCall::Send(*this, &CharacterMotor::RespawnRPC, "RespawnRPC", RpcTarget::All);
}

void CharacterMotor::SendEnterPauseModeRPC() {
    ViewCall::Send(*this, &CharacterMotor::EnterPauseModeRPC, "EnterPauseModeRPC", RpcTarget::All);
}

void CharacterMotor::SendOutFromPauseModeRPC() {
    ViewCall::Send(*this, &CharacterMotor::OutFromPauseModeRPC, "OutFromPauseModeRPC", RpcTarget::All);
}

void CharacterMotor::SendJetFlyingRPC(bool started) {
    if (started) {
        ViewCall::Send(*this, &CharacterMotor::OnStartJetFlyingRPC, "OnStartJetFlyingRPC", RpcTarget::Others);
    } else {
        ViewCall::Send(*this, &CharacterMotor::OnStopJetFlyingRPC, "OnStopJetFlyingRPC", RpcTarget::Others);
    }
}

void CharacterMotor::SynsProps() {
    ViewCall::Send(*this, &CharacterMotor::SynsPropsR, "SynsPropsR", RpcTarget::Others, fragsCount,
                   playerInfo.killAssistsCount, playerInfo.deathCount, playerInfo.score);
}

void CharacterMotor::SendChatFragMsg() {
    ViewCall::Send(*this, &CharacterMotor::WriteChatFragMsgR, "WriteChatFragMsgR", RpcTarget::All,
                   lastDamagedMeViewId, ViewId());
}

} // namespace ruckus
