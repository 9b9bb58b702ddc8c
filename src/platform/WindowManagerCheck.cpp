#include "platform/WindowManagerCheck.h"

#if defined(RIVO_HAVE_XCB) && QT_CONFIG(xcb)
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property `property` of `window` as a list of 32-bit values of `type`; empty when the
// window or the property is missing.
QList<quint32> property32(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                          xcb_atom_t type)
{
    // 4096 values cover any window manager's list of supported hints many times over.
    xcb_generic_error_t *error = nullptr;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), &error));
    std::free(error);
    QList<quint32> values;
    if (!reply || reply->type != type || reply->format != 32)
        return values;
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        values.append(data[i]);
    return values;
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_generic_error_t *error = nullptr;
    const Reply<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), &error));
    std::free(error);
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}
} // namespace

bool WindowManagerCheck::offersFullScreen(QWindow *window)
{
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    const xcb_window_t root = rootOf(connection, static_cast<xcb_window_t>(window->winId()));
    if (root == XCB_WINDOW_NONE)
        return true;

    // A window manager names a check window of its own on the root window, and the check
    // window names itself; a manager that has gone away leaves the root's entry behind, naming
    // a window that no longer exists.
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const QList<quint32> checkWindow = property32(connection, root, check, XCB_ATOM_WINDOW);
    if (!checkWindow.isEmpty() &&
        property32(connection, checkWindow.first(), check, XCB_ATOM_WINDOW) != checkWindow)
        return false;

    const xcb_atom_t fullScreen = atom(connection, "_NET_WM_STATE_FULLSCREEN");
    if (fullScreen == XCB_ATOM_NONE)
        return false;
    const QList<quint32> supported =
        property32(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return supported.contains(fullScreen);
}
#else
bool WindowManagerCheck::offersFullScreen(QWindow *)
{
    return true;
}
#endif
