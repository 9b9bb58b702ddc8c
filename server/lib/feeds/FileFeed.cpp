/*
 * Serves prices from a local JSON file, which tick() reads again when its time or size changes and
 * parse() accepts or refuses as a whole.
 */
#include "feeds/FileFeed.h"
#include "feeds/FeedLog.h"

#include "model/ProductCatalogue.h"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

FileFeed::FileFeed(QString path) : m_path(std::move(path))
{
    // Loads the file at once, so quotes can be there before the first regular tick; the time
    // passed is not used.
    tick(0);
}

QHash<QString, MarketQuote> FileFeed::parse(const QByteArray &content)
{
    // The last argument turns exceptions off; broken JSON comes back as a discarded value instead.
    const auto doc = nlohmann::ordered_json::parse(
        content.constData(), content.constData() + content.size(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw std::runtime_error("not a JSON object");
    QHash<QString, MarketQuote> quotes;
    for (const auto &[key, value] : doc.items()) {
        const QString symbol = QString::fromStdString(key);
        if (!ProductCatalogue::bySymbol(symbol))
            continue;
        // One bad catalogue product refuses the whole file, so prices from two versions are never
        // mixed.
        if (!value.is_object() || !value.contains("buy") || !value.contains("sell") ||
            !value["buy"].is_number() || !value["sell"].is_number())
            throw std::runtime_error(key + " needs numeric \"buy\" and \"sell\"");
        const double buy = value["buy"].get<double>();
        const double sell = value["sell"].get<double>();
        if (!std::isfinite(buy) || !std::isfinite(sell))
            throw std::runtime_error(key + " has a price that is not finite");
        quotes.insert(symbol, MarketQuote{buy, sell});
    }
    return quotes;
}

bool FileFeed::tick(qint64)
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return false;
    const qint64 mtime = info.lastModified().toMSecsSinceEpoch();
    if (mtime == m_seenMtimeMs && info.size() == m_seenSize)
        return false;
    // Noted before parsing, so a malformed file is logged once and not on every tick.
    m_seenMtimeMs = mtime;
    m_seenSize = info.size();

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcFeed) << "cannot read the feed file" << m_path;
        return false;
    }
    try {
        // parse() throws before replaceQuotes() runs, which leaves the old prices whole.
        replaceQuotes(parse(file.readAll()));
        recordReading(mtime);
        m_lastReadOk = true;
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcFeed) << "feed file" << m_path << "ignored:" << e.what();
        m_lastReadOk = false;
        return false;
    }
}
