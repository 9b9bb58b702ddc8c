/*
 * Turns the state of a news feed into one line of text. The feed's changed signal and setNews()
 * both end in update(), which picks a placeholder or the joined headlines and signals only a
 * different text. The timer does not touch the text: its tick invalidates the feed, whose later
 * change comes back through update().
 */
#include "boards/vitrin/VitrinNewsBandModel.h"

#include "state/NewsFeed.h"

const QString VitrinNewsBandModel::firstLoadText = QStringLiteral("Haberler yükleniyor...");
const QString VitrinNewsBandModel::waitingText =
    QStringLiteral("Altın ve döviz piyasası haberleri yükleniyor...");

QString VitrinNewsBandModel::newsTickerText(const QList<NewsItem> &items)
{
    if (items.isEmpty())
        return waitingText;
    QStringList parts;
    parts.reserve(items.size());
    for (const NewsItem &item : items) {
        const QString source = item.sourceText();
        parts << (source.isEmpty() ? item.title()
                                   : item.title() + QStringLiteral("  •  ") + source);
    }
    return parts.join(QStringLiteral("     |     "));
}

int VitrinNewsBandModel::refreshPeriodMsFor(const QByteArray &seconds)
{
    bool ok = false;
    // toInt fails on empty or non-numeric input, so " 30 " gives 30000 while "4" and "abc" give
    // 900000. The upper limit, 86400000 ms, still fits an int.
    const int value = seconds.trimmed().toInt(&ok);
    return ok && value >= 5 && value <= 86400 ? value * 1000 : refreshPeriodMs;
}

VitrinNewsBandModel::VitrinNewsBandModel(QObject *parent) : QObject(parent)
{
    m_refresh.setTimerType(Qt::PreciseTimer);
    // Read once here; a later change of the variable has no effect on this object.
    m_refresh.setInterval(refreshPeriodMsFor(qgetenv("RIVO_NEWS_REFRESH_SECONDS")));
    connect(&m_refresh, &QTimer::timeout, this, &VitrinNewsBandModel::refresh);
}

void VitrinNewsBandModel::refresh()
{
    // The band keeps the current headlines until the new list arrives.
    if (m_news)
        m_news->invalidate();
}

void VitrinNewsBandModel::setNews(NewsFeed *news)
{
    if (news == m_news)
        return;
    if (m_news)
        disconnect(m_news, nullptr, this, nullptr);
    m_news = news;
    if (m_news)
        connect(m_news, &AsyncValueBase::changed, this, &VitrinNewsBandModel::update);
    update();
}

void VitrinNewsBandModel::update()
{
    // An error shows the waiting text even when the feed still holds a list.
    QString next;
    if (!m_news || !m_news->value())
        next = m_news && m_news->hasError() ? waitingText : firstLoadText;
    else if (m_news->hasError())
        next = waitingText;
    else
        next = newsTickerText(*m_news->value()); // also while a refresh loads
    if (next == m_text)
        return;
    m_text = next;
    emit textChanged();
}
