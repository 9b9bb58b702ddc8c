#pragma once

#include "model/BoardStatus.h"

#include <QObject>
#include <QString>

class Router;
class AppSettingsState;
class PriceStream;

// What this board tells the store server about itself, read from what it shows: the page the
// router is on, the screen's size in pixels, TV mode, the age of the prices on screen and the
// failure text the screens show (the price stream's error, its unreachable notice or the
// connection banner's text). It reads the state objects without starting them; `changed` fires
// when any of them may have changed.
class BoardStatusReport : public QObject
{
    Q_OBJECT
public:
    BoardStatusReport(QString boardId, QString name, Router &router, AppSettingsState &settings,
                      PriceStream &prices, QObject *parent = nullptr);

    BoardStatus current() const;

    // The id kept in the data folder, made on the first start.
    static QString boardIdIn(class KeyValueStore &store);
    // The configured name, else the host name, cut to the length the server takes.
    static QString nameOr(const QString &configured);

signals:
    void changed();

private:
    QString lastFailureText() const;

    QString m_boardId;
    QString m_name;
    Router &m_router;
    AppSettingsState &m_settings;
    PriceStream &m_prices;
};
