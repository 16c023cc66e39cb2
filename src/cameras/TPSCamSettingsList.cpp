/*
 * Describes the camera settings record and the component that lists them to the content system,
 * through two constant objects and no other code. The field strings are separate from the member
 * names, so renaming a member doesn't change its string.
 */
#include "cameras/TPSCamSettingsList.h"

#include "platform/content/ComponentType.h"
#include "platform/content/RecordType.h"

namespace ruckus {

namespace {

// Objects in one file are built from top to bottom, so this one exists before the component type
// below.
const RecordType<TPSCamSettings> settingsType{
    "TPSCamSettings",
    {Field("normalDistanceFromPivotToCamera", &TPSCamSettings::normalDistanceFromPivotToCamera),
     Field("maxTopAng", &TPSCamSettings::maxTopAng), Field("maxBottompAng", &TPSCamSettings::maxBottompAng),
     Field("pivotShoulderLength", &TPSCamSettings::pivotShoulderLength),
     Field("pivotHeight", &TPSCamSettings::pivotHeight), Field("pivotXAngle", &TPSCamSettings::pivotXAngle),
     Field("camDistanceSpeed", &TPSCamSettings::camDistanceSpeed), Field("mode", &TPSCamSettings::mode)}};

const ComponentType<TPSCamSettingsList> type{
    "TPSCamSettingsList", {Field("camSettingsList", &TPSCamSettingsList::camSettingsList)}};

} // namespace

} // namespace ruckus
