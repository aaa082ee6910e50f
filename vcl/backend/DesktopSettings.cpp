/*
 * Builds the backend's desktop settings from its sources. A published double-click time below 1 or
 * a distance below 0 is ignored, and the field keeps its default.
 */
#include "vcl/backend/DesktopSettings.h"

namespace vcl::backend {

TDesktopSettings DesktopSettingsOf(const TDesktopSources& sources)
{
    TDesktopSettings settings;
    settings.Scale = ChooseScale(sources);
    settings.Published = sources.Settings;
    if (const auto ms = sources.Settings.DoubleClickTime; ms && *ms > 0)
        settings.DoubleClickMs = *ms;
    if (const auto distance = sources.Settings.DoubleClickDistance; distance && *distance >= 0)
        settings.DoubleClickDistance = *distance;
    return settings;
}

}
