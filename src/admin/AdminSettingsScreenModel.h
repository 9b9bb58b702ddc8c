#pragma once

#include "state/AsyncValueBase.h"
#include "state/context/ScreenParts.h"
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The admin settings page: its body follows the device settings (loading, failure text, or the
// page), it offers the TV-mode switch only where the view is large enough for the showcase, and
// it carries out the switch: the setting goes to the server first; once it is there, switching on
// enters full screen and replaces the page stack with the showcase, switching off leaves full
// screen and replaces it with the admin products page. A switch the server did not take goes
// back to where it was; the failure is logged and shown as a notice. Moves are skipped once the
// page is gone.
class AdminSettingsScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The device settings (TV mode), the page stack, and the full screen the switch acts through.
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    // The page's size in logical pixels.
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(AsyncValueBase::Status status READ status NOTIFY settingsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY settingsChanged)
    Q_PROPERTY(bool tvModeEnabled READ tvModeEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool supportsTvMode READ supportsTvMode NOTIFY viewSizeChanged)
public:
    explicit AdminSettingsScreenModel(QObject *parent = nullptr);

    ScreenParts *parts() const { return m_parts; }
    void setParts(ScreenParts *parts);
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size);

    AsyncValueBase::Status status() const;
    QString errorText() const;
    bool tvModeEnabled() const;
    bool supportsTvMode() const;

    // The switch's action.
    Q_INVOKABLE void setTvMode(bool enabled);
    // The same, completing when the page has moved (or the switch ended without moving).
    QCoro::Task<> setTvModeAsync(bool enabled);
    // Back to the page below (the admin products page).
    Q_INVOKABLE void back();

signals:
    void partsChanged();
    void viewSizeChanged();
    void settingsChanged();

private:
    QPointer<ScreenParts> m_parts;
    // The parts it reads.
    QPointer<AppSettingsState> m_settings;
    QPointer<Router> m_router;
    QPointer<PlatformServices> m_platform;
    QSizeF m_viewSize;
};
