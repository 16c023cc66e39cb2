#include "platform/render/EnvironmentLighting.h"

#include "platform/content/ComponentType.h"
#include "platform/content/RecordType.h"

namespace ruckus {

namespace {

const RecordType<RenderSettings> settingsType{"RenderSettings",
                                              {Field("ambientLight", &RenderSettings::ambientLight),
                                               Field("fog", &RenderSettings::fog),
                                               Field("fogColor", &RenderSettings::fogColor),
                                               Field("fogStartDistance", &RenderSettings::fogStartDistance),
                                               Field("fogEndDistance", &RenderSettings::fogEndDistance)}};

const ComponentType<EnvironmentLighting> type{"EnvironmentLighting",
                                              {Field("settings", &EnvironmentLighting::settings)}};

} // namespace

} // namespace ruckus
