/*
 * Fills each platform part the caller left empty with the system's own implementation, so the
 * getters have an object to refer to. Parts that were given are moved in and owned here.
 */
#include "state/context/PlatformServices.h"

#include "platform/DesktopUrlHandler.h"
#include "platform/QWindowControl.h"
#include "platform/SystemKeepAwake.h"

namespace
{
template <typename T, typename Default> std::unique_ptr<T> orDefault(std::unique_ptr<T> given)
{
    if (given)
        return given;
    // Built only when nothing was given.
    return std::make_unique<Default>();
}
} // namespace

PlatformServices::PlatformServices(Parts parts, QObject *parent)
    : QObject(parent),
      m_fullscreen(orDefault<WindowControl, QWindowControl>(std::move(parts.window))),
      m_keepAwake(orDefault<KeepAwake, SystemKeepAwake>(std::move(parts.keepAwake))),
      m_urls(orDefault<UrlHandler, DesktopUrlHandler>(std::move(parts.urls))),
      m_display(orDefault<DisplayPower, SystemDisplayPower>(std::move(parts.display)))
{
}

PlatformServices::~PlatformServices() = default;
