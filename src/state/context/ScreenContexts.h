#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AdminApi;
class AdminCatalogue;
class AppSettingsState;
class HasCustomAdminSettings;
class NewsFeed;
class PlatformServices;
class PriceStream;
class Router;
class SelectedCategory;
class StoreProfileState;

// What one view model reads of the application, handed to it as one object. Each holds exactly
// the parts its view model uses. The application context builds one of each on its first read
// (`App.homeScreenContext`, ...) and keeps it for the run; a test builds its own from the parts
// it wants, e.g. a context's objects with a recording platform in place of the system's.

// The root view: the device settings it follows and the page stack it starts.
class RootShellContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    struct Parts {
        AppSettingsState *settings = nullptr;
        Router *router = nullptr;
        // A kiosk run starts on the showcase whatever TV mode says.
        bool kiosk = false;
    };
    explicit RootShellContext(Parts parts, QObject *parent = nullptr)
        : QObject(parent), m_parts(parts)
    {
    }
    const Parts &parts() const { return m_parts; }

private:
    Parts m_parts;
};

// The phone price list: the price stream and the category choice.
class HomeScreenContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    struct Parts {
        PriceStream *prices = nullptr;
        SelectedCategory *selection = nullptr;
    };
    explicit HomeScreenContext(Parts parts, QObject *parent = nullptr)
        : QObject(parent), m_parts(parts)
    {
    }
    const Parts &parts() const { return m_parts; }

private:
    Parts m_parts;
};

// The showcase: what the board shows (prices, store profile, headlines, the server's address for
// its QR codes) and what it acts on (the page stack, TV mode, full screen and keep-awake).
class VitrinScreenContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    struct Parts {
        PriceStream *prices = nullptr;
        StoreProfileState *profile = nullptr;
        NewsFeed *news = nullptr;
        Router *router = nullptr;
        AppSettingsState *settings = nullptr;
        PlatformServices *platform = nullptr;
        QString apiBase;
    };
    explicit VitrinScreenContext(Parts parts, QObject *parent = nullptr)
        : QObject(parent), m_parts(std::move(parts))
    {
    }
    const Parts &parts() const { return m_parts; }

private:
    Parts m_parts;
};

// The admin login: the store server's admin client, the page stack, and the admin product list
// (reloaded after a login when its last load failed).
class AdminLoginContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    struct Parts {
        AdminApi *adminApi = nullptr;
        Router *router = nullptr;
        AdminCatalogue *adminProducts = nullptr;
    };
    explicit AdminLoginContext(Parts parts, QObject *parent = nullptr)
        : QObject(parent), m_parts(parts)
    {
    }
    const Parts &parts() const { return m_parts; }

private:
    Parts m_parts;
};

// The admin products page: the admin product list, the saved-settings flag, the store server's
// admin client (sign-out, the connection failure line) and the page stack.
class AdminProductsScreenContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    struct Parts {
        AdminCatalogue *adminProducts = nullptr;
        HasCustomAdminSettings *hasCustomAdminSettings = nullptr;
        AdminApi *adminApi = nullptr;
        Router *router = nullptr;
        PriceStream *prices = nullptr; // the customer prices: which source serves them
    };
    explicit AdminProductsScreenContext(Parts parts, QObject *parent = nullptr)
        : QObject(parent), m_parts(parts)
    {
    }
    const Parts &parts() const { return m_parts; }

private:
    Parts m_parts;
};

// The admin settings page: the device settings (TV mode), the page stack, and the full screen
// the TV switch acts through.
class AdminSettingsScreenContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    struct Parts {
        AppSettingsState *settings = nullptr;
        Router *router = nullptr;
        PlatformServices *platform = nullptr;
    };
    explicit AdminSettingsScreenContext(Parts parts, QObject *parent = nullptr)
        : QObject(parent), m_parts(parts)
    {
    }
    const Parts &parts() const { return m_parts; }

private:
    Parts m_parts;
};

// The screens page: the admin API (the board list) and the page stack.
class AdminBoardsScreenContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    struct Parts {
        AdminApi *adminApi = nullptr;
        Router *router = nullptr;
    };
    explicit AdminBoardsScreenContext(Parts parts, QObject *parent = nullptr)
        : QObject(parent), m_parts(parts)
    {
    }
    const Parts &parts() const { return m_parts; }

private:
    Parts m_parts;
};
