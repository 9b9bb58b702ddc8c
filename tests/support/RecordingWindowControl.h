/*
 * Stands in for a window in tests: each overridden method passes a short text to one recorder, so
 * `calls` holds the calls in order, and the recorder throws when a text matches `failOn`.
 */
#pragma once

#include "platform/WindowControl.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

// A window control that writes down every call, keeps a full-screen state and can be told to
// fail on one kind of call.
class RecordingWindowControl : public WindowControl
{
public:
    QStringList calls;
    bool fullScreen = false;
    QString failOn;

    void initialize() override { record(QStringLiteral("init")); }
    bool isFullScreen() const override
    {
        const_cast<RecordingWindowControl *>(this)->record(QStringLiteral("isFull"));
        return fullScreen;
    }
    void setFullScreen(bool on) override
    {
        // Recorded first, so a failure asked for here leaves `fullScreen` as it was.
        record(on ? QStringLiteral("full:on") : QStringLiteral("full:off"));
        fullScreen = on;
    }
    void setTitleBarHidden(bool hidden, bool buttons) override
    {
        record(QStringLiteral("titleBar:%1:%2")
                   .arg(hidden ? "hidden" : "normal", buttons ? "buttons" : "nobuttons"));
    }
    void show() override { record(QStringLiteral("show")); }
    void focus() override { record(QStringLiteral("focus")); }
    void moveToPrimaryScreen() override { record(QStringLiteral("primary")); }

private:
    void record(const QString &call)
    {
        calls << call;
        // Matched by prefix: "full" fails both "full:on" and "full:off". The failing call is
        // already in the list by then.
        if (!failOn.isEmpty() && call.startsWith(failOn))
            throw std::runtime_error("pencere yok");
    }
};
