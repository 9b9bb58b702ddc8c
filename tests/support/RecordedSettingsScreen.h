#pragma once

#include "RecordingWindowControl.h"
#include "TaskRunner.h"

#include "admin/AdminSettingsScreenModel.h"
#include "state/context/AppContext.h"
#include "state/context/PlatformServices.h"
#include "state/context/ScreenParts.h"

#include <QSizeF>
#include <QStringList>

#include <memory>

// Puts a context's page stack on the admin products page with the settings page over it, in a
// view of `viewSize`.
inline Router *openAdminSettingsPage(AppContext &context, QSizeF viewSize)
{
    Router *router = context.router();
    router->setViewSize(viewSize);
    runTask(router->goAsync(QStringLiteral("/admin/products")));
    runTask(router->pushAsync(QStringLiteral("/admin/settings")));
    return router;
}

// The admin settings page's view model over a context's device settings and page stack, its
// full screen a recording window control's in place of the system's: the parts the page reads,
// with a recording platform.
struct RecordedSettingsScreen {
    RecordingWindowControl *window = nullptr;
    std::unique_ptr<PlatformServices> platform;
    std::unique_ptr<ScreenParts> parts;
    std::unique_ptr<AdminSettingsScreenModel> model;

    // `fullScreen`: whether the window is full screen before the page opens.
    explicit RecordedSettingsScreen(AppContext &context, bool fullScreen = false)
    {
        auto control = std::make_unique<RecordingWindowControl>();
        window = control.get();
        window->fullScreen = fullScreen;
        PlatformServices::Parts platformParts;
        platformParts.window = std::move(control);
        platform = std::make_unique<PlatformServices>(std::move(platformParts));
        parts = std::make_unique<ScreenParts>(ScreenParts::Set{.router = context.router(),
                                                               .settings = context.appSettings(),
                                                               .platform = platform.get()});
        reopen();
    }

    // A new page over the same parts; the one before is gone.
    AdminSettingsScreenModel &reopen()
    {
        model = std::make_unique<AdminSettingsScreenModel>();
        model->setParts(parts.get());
        return *model;
    }

    AdminSettingsScreenModel *operator->() const { return model.get(); }
};
