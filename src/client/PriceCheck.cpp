/*
 * Prints one price snapshot as tab-separated lines with a closing summary, and returns 0, or 1
 * with the failure text when the fetch fails.
 */
#include "client/PriceCheck.h"

#include "client/FailureText.h"
#include "client/PriceRepository.h"
#include "model/PriceDisplay.h"

// The pointed-to objects must outlive the coroutine, which uses a stream after its suspension.
QCoro::Task<int> PriceCheck::run(PriceRepository *repository, QTextStream *out, QTextStream *err)
{
    std::optional<PricesResponse> snapshot;
    QString failure;
    try {
        snapshot = co_await repository->fetchPrices();
    } catch (...) {
        failure = FailureText::of(std::current_exception());
    }
    if (!snapshot) {
        *err << failure << Qt::endl;
        co_return 1;
    }
    int hidden = 0;
    for (const RivoPrice &price : snapshot->prices) {
        *out << price.symbol << '\t' << price.name << '\t'
             << PriceDisplay::formatListPrice(price, price.buy) << '\t'
             << PriceDisplay::formatListPrice(price, price.sell);
        // Hidden prices are listed too, marked in an extra column and counted for the summary.
        if (!price.isVisible) {
            *out << "\thidden";
            ++hidden;
        }
        *out << '\n';
    }
    *out << "price_count=" << snapshot->priceCount << " hidden=" << hidden
         << " source=" << snapshot->displaySourceLabel()
         << " stale=" << (snapshot->isStale ? "true" : "false") << Qt::endl;
    co_return 0;
}
