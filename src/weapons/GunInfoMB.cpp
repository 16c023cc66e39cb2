/*
 * Binds the members of the weapon records to the names under which content supplies their values,
 * and registers the component that carries one such record. The records nest: the component holds
 * a GunInfo, which holds a list of GunParams. A member that is not listed keeps its default from
 * the header.
 */
#include "weapons/GunInfoMB.h"

#include "platform/content/ComponentType.h"
#include "platform/content/RecordType.h"

namespace ruckus {

namespace {

const RecordType<GunParams> gunParamsType{
    "GunParams",
    {Field("damage", &GunParams::damage), Field("damagePerSecond", &GunParams::damagePerSecond),
     Field("accurancy", &GunParams::accurancy), Field("firerate", &GunParams::firerate),
     Field("upgradePrice", &GunParams::upgradePrice)}};

// myShopItem is left out on purpose of its role: it is filled in when a weapon reads the record,
// not by content.
const RecordType<GunInfo> gunInfoType{
    "GunInfo",
    {Field("price", &GunInfo::price), Field("isFreeItem", &GunInfo::isFreeItem),
     Field("gunId", &GunInfo::gunId), Field("bulletType", &GunInfo::bulletType),
     Field("gunIcon", &GunInfo::gunIcon), Field("gunParams", &GunInfo::gunParams),
     Field("errorDelta", &GunInfo::errorDelta), Field("gunTitle", &GunInfo::gunTitle),
     Field("useRecoil", &GunInfo::useRecoil), Field("recoilStrength", &GunInfo::recoilStrength),
     Field("recoilKickBack", &GunInfo::recoilKickBack), Field("recoilRotationUp", &GunInfo::recoilRotationUp),
     Field("recoilRotationSide", &GunInfo::recoilRotationSide),
     Field("recoilRandomSide", &GunInfo::recoilRandomSide),
     Field("recoilReturnSpeed", &GunInfo::recoilReturnSpeed),
     Field("recoilSnappiness", &GunInfo::recoilSnappiness),
     Field("recoilResetTime", &GunInfo::recoilResetTime), Field("recoilPattern", &GunInfo::recoilPattern)}};

const ComponentType<GunInfoMB> type{"GunInfoMB", {Field("gunInfo", &GunInfoMB::gunInfo)}};

} // namespace

} // namespace ruckus
