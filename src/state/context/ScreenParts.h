#pragma once

#include "client/AdminApi.h"
#include "state/AdminCatalogue.h"
#include "state/AppSettingsState.h"
#include "state/HasCustomAdminSettings.h"
#include "state/NewsFeed.h"
#include "state/PriceStream.h"
#include "state/SelectedCategory.h"
#include "state/StoreProfileState.h"
#include "state/context/PlatformServices.h"
#include "state/router/Router.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <concepts>
#include <functional>

// One part of the application a view model may read: the object itself, or the getter that
// starts it on its first read (the price stream subscribes, the settings sync and the news
// search start), so that a screen starts only what it reads.
template <class T> class ScreenPart
{
public:
    ScreenPart() = default;
    ScreenPart(T *object) : m_object(object) {}
    template <class Read>
    requires std::is_invocable_r_v<T *, Read> ScreenPart(Read read) : m_read(std::move(read)) {}

    T *operator()() const { return m_read ? m_read() : m_object; }

private:
    T *m_object = nullptr;
    std::function<T *()> m_read;
};

// What the view models read of the application, handed to each of them as their one input
// `parts` (a screen's QML file declares it required and the routed application sets it). A view
// model reads only the parts it uses; any part may be null. The application context builds one
// for the run; a test builds its own from the parts the model under test reads, e.g.
// `ScreenParts parts({.prices = &stream, .router = &router});`.
class ScreenParts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    Q_PROPERTY(PriceStream *prices READ prices CONSTANT)
    Q_PROPERTY(StoreProfileState *profile READ profile CONSTANT)
    Q_PROPERTY(NewsFeed *news READ news CONSTANT)
    Q_PROPERTY(Router *router READ router CONSTANT)
    Q_PROPERTY(AppSettingsState *settings READ settings CONSTANT)
    Q_PROPERTY(PlatformServices *platform READ platform CONSTANT)
    Q_PROPERTY(SelectedCategory *selection READ selection CONSTANT)
    Q_PROPERTY(AdminApi *adminApi READ adminApi CONSTANT)
    Q_PROPERTY(AdminCatalogue *adminProducts READ adminProducts CONSTANT)
    Q_PROPERTY(HasCustomAdminSettings *hasCustomAdminSettings READ hasCustomAdminSettings CONSTANT)
    Q_PROPERTY(QString apiBase READ apiBase CONSTANT)
    Q_PROPERTY(bool kiosk READ kiosk CONSTANT)
public:
    struct Set {
        // The one price stream every board reads.
        ScreenPart<PriceStream> prices{};
        ScreenPart<StoreProfileState> profile{};
        // The market headlines.
        ScreenPart<NewsFeed> news{};
        // The page stack.
        ScreenPart<Router> router{};
        // The device settings (TV mode, opening hours).
        ScreenPart<AppSettingsState> settings{};
        // Window control, keep-awake, display power and link handler.
        ScreenPart<PlatformServices> platform{};
        // The home screen's category choice.
        ScreenPart<SelectedCategory> selection{};
        // The store server's admin client.
        ScreenPart<AdminApi> adminApi{};
        // The admin product list.
        ScreenPart<AdminCatalogue> adminProducts{};
        // Whether the device holds the earlier release's admin-products flag.
        ScreenPart<HasCustomAdminSettings> hasCustomAdminSettings{};
        // The store server's address (the showcase's QR codes).
        QString apiBase{};
        // A shop TV's kiosk run: the router starts on the showcase whatever TV mode says.
        bool kiosk = false;
    };

    // No parts: every part null.
    ScreenParts();
    explicit ScreenParts(Set set, QObject *parent = nullptr);

    PriceStream *prices() const { return m_set.prices(); }
    StoreProfileState *profile() const { return m_set.profile(); }
    NewsFeed *news() const { return m_set.news(); }
    Router *router() const { return m_set.router(); }
    AppSettingsState *settings() const { return m_set.settings(); }
    PlatformServices *platform() const { return m_set.platform(); }
    SelectedCategory *selection() const { return m_set.selection(); }
    AdminApi *adminApi() const { return m_set.adminApi(); }
    AdminCatalogue *adminProducts() const { return m_set.adminProducts(); }
    HasCustomAdminSettings *hasCustomAdminSettings() const
    {
        return m_set.hasCustomAdminSettings();
    }
    QString apiBase() const { return m_set.apiBase; }
    bool kiosk() const { return m_set.kiosk; }

    // The parts a view model was given, or none (every part null) before it has them.
    static const ScreenParts &of(const ScreenParts *parts)
    {
        static const ScreenParts none;
        return parts ? *parts : none;
    }

private:
    Set m_set;
};
