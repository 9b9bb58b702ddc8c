#pragma once

#include "model/Instant.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The Istanbul wall clock of a board: "14:05:09" and "5 Ocak 2026, Pazartesi". Once started it
// ticks just after every whole second, so that the seconds never lag the shop's other clocks.
class IstanbulClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the board that shows it")
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // Told only when the Istanbul day changes.
    Q_PROPERTY(QString date READ date NOTIFY dateChanged)
public:
    static constexpr int periodMs = 1000;

    // The date line: "5 Ocak 2026, Pazartesi" (Istanbul calendar day).
    static QString dateTextFor(const Instant &instant);

    explicit IstanbulClock(QObject *parent = nullptr);

    // Reads the time now and keeps ticking until the clock is destroyed.
    void start();

    QString text() const;
    QString date() const;

signals:
    void changed();
    void dateChanged();

private:
    void tick();

    Instant m_now;
    QString m_date;
    QTimer m_timer;
};
