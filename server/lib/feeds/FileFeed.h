#pragma once

#include "feeds/MarketFeed.h"

#include <QString>

// Raw prices read from a JSON file of the form {"USDTRY": {"buy": 43.7, "sell": 43.8}, ...}.
// The file is read again whenever its modification time or size changes; the modification
// time is the feed's update time, so a file left alone makes the feed grow stale. A file that
// cannot be read or parsed keeps the last good prices, though they are then no good quotes.
class FileFeed : public MarketFeed
{
public:
    explicit FileFeed(QString path);

    QString source() const override { return QStringLiteral("file"); }
    QString sourceLabel() const override { return QStringLiteral("Dosya Akışı"); }
    bool tick(qint64 nowMs) override;
    bool hasGoodQuote(const QString &symbol) const override
    {
        return m_lastReadOk && quotes().contains(symbol);
    }

    // Parses the file's content; throws std::runtime_error with a reason when it is not of the
    // expected form. Products outside the catalogue are ignored.
    static QHash<QString, MarketQuote> parse(const QByteArray &content);

private:
    QString m_path;
    qint64 m_seenMtimeMs = -1;
    qint64 m_seenSize = -1;
    bool m_lastReadOk = false;
};
