/*
 * Registers RenderSettings as a record and EnvironmentLighting as a component that holds one, so
 * content can give a scene's light, fog and sky values as a single nested field, which enabling
 * the component copies into the current engine's settings.
 */
#include "platform/render/EnvironmentLighting.h"

#include "platform/content/ComponentType.h"
#include "platform/content/RecordType.h"

namespace ruckus {

namespace {

const RecordType<RenderSettings> settingsType{
    "RenderSettings",
    {Field("ambientLight", &RenderSettings::ambientLight), Field("fog", &RenderSettings::fog),
     Field("fogColor", &RenderSettings::fogColor),
     Field("fogStartDistance", &RenderSettings::fogStartDistance),
     Field("fogEndDistance", &RenderSettings::fogEndDistance), Field("sky", &RenderSettings::sky),
     Field("skyColor", &RenderSettings::skyColor), Field("cloudCover", &RenderSettings::cloudCover)}};

const ComponentType<EnvironmentLighting> type{"EnvironmentLighting",
                                              {Field("settings", &EnvironmentLighting::settings)}};

} // namespace

} // namespace ruckus
