#pragma once

#include "model/NewsItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class NewsFeed;

// The text of the showcase's news band, from the market headlines: "Haberler yükleniyor..."
// while the first list loads, the waiting text when none could be read, else the headlines,
// each with its outlet after a bullet, joined by a bar. While a refresh runs the previous
// headlines stay; the text changes only when the new list arrives. Once started, the band
// fetches the headlines again every refreshPeriodMs, or as often as RIVO_NEWS_REFRESH_SECONDS
// says (a soak run refreshes every few seconds instead of every quarter of an hour).
class VitrinNewsBandModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the showcase")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    static const QString firstLoadText;
    static const QString waitingText;
    static constexpr int refreshPeriodMs = 900 * 1000;
    // The refresh period for a RIVO_NEWS_REFRESH_SECONDS value: a whole number of seconds from
    // 5 to 86400; anything else (or nothing) gives refreshPeriodMs.
    static int refreshPeriodMsFor(const QByteArray &seconds);

    // The ticker text of a list of headlines.
    static QString newsTickerText(const QList<NewsItem> &items);

    explicit VitrinNewsBandModel(QObject *parent = nullptr);

    void setNews(NewsFeed *news);
    // Starts the refresh timer.
    void start() { m_refresh.start(); }
    // The refresh timer's tick: fetch the headlines again.
    void refresh();
    QString text() const { return m_text; }

signals:
    void textChanged();

private:
    void update();

    QPointer<NewsFeed> m_news;
    QString m_text = firstLoadText;
    QTimer m_refresh;
};
