/*
 * Registers LocFont as a content record with its single field.
 */
#include "localization/LocFont.h"

#include "platform/content/RecordType.h"

namespace ruckus {

namespace {

const RecordType<LocFont> locFontType{"LocFont", {Field("font", &LocFont::font)}};

} // namespace

} // namespace ruckus
