/*
 * Registers the press, release and click events as content fields; the component has no logic of
 * its own and relies on others to raise them.
 */
#include "platform/ui/PointerEvents.h"

#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<PointerEvents> type{"PointerEvents",
                                        {Field("onPointerDown", &PointerEvents::onPointerDown),
                                         Field("onPointerUp", &PointerEvents::onPointerUp),
                                         Field("onClick", &PointerEvents::onClick)}};

} // namespace

} // namespace ruckus
