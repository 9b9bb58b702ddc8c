/*
 * Runs the admin list's requests as coroutines that may outlive the object: a QPointer taken
 * before the first co_await is tested after it, before any member is touched. Lists from the
 * server pass through PriceCalculator before setData(), so the state holds recomputed prices.
 * load() alone turns a failure into state; the other coroutines let it propagate, which skips
 * their reload.
 */
#include "state/AdminCatalogue.h"

#include "client/AdminApi.h"
#include "client/PriceRepository.h"
#include "model/PriceCalculator.h"
#include "state/FailureMessage.h"

#include <QPointer>

AdminCatalogue::AdminCatalogue(AdminApi &api, PriceRepository &repository, QObject *parent)
    : AsyncValue(parent), m_api(api), m_repository(repository)
{
}

void AdminCatalogue::start()
{
    if (!m_started)
        load();
}

void AdminCatalogue::reloadIfFailed()
{
    if (m_started && hasError())
        load();
}

AdminSettingsStorage &AdminCatalogue::settingsStorage()
{
    return m_repository.adminSettings();
}

QCoro::Task<> AdminCatalogue::load()
{
    const QPointer<AdminCatalogue> self(this);
    // Set before the request goes out, so a second start() during the wait does not load again.
    m_started = true;
    setLoading(false);
    std::exception_ptr failure;
    QList<RivoPrice> products;
    try {
        products = co_await m_api.fetchAdminProducts();
    } catch (...) {
        failure = std::current_exception();
    }
    // Tested after success and failure alike, since setError() needs a living object as much as
    // setData() does.
    if (!self)
        co_return;
    if (failure)
        setError(failureMessage(failure), false);
    else
        setData(PriceCalculator::recalculateAll(products));
}

QCoro::Task<> AdminCatalogue::saveProducts(QList<RivoPrice> products)
{
    const QPointer<AdminCatalogue> self(this);
    co_await m_api.updateProducts(std::move(products));
    if (self)
        co_await load();
}

QCoro::Task<> AdminCatalogue::updateMargin(qint64 productId, MarginType marginType,
                                           double buyMargin, double sellMargin)
{
    const QPointer<AdminCatalogue> self(this);
    co_await m_api.updateMargins(productId, marginType, buyMargin, sellMargin);
    if (self)
        co_await load();
}

QCoro::Task<> AdminCatalogue::applyBulkMargins(MarginType marginType, BulkMarginScope scope,
                                               double buyMargin, double sellMargin)
{
    const QPointer<AdminCatalogue> self(this);
    // Written before the request, so the template stays on the device even when the server call
    // throws.
    m_repository.adminSettings().saveDefaultMarginTemplate(
        scope, MarginTemplate{marginType, buyMargin, sellMargin});
    co_await m_api.applyBulkMargins(marginType, scope, buyMargin, sellMargin);
    if (self)
        co_await load();
}

QCoro::Task<> AdminCatalogue::resetToDefaults()
{
    const QPointer<AdminCatalogue> self(this);
    const QList<RivoPrice> products = co_await m_api.resetToDefaults();
    if (!self)
        co_return;
    // Reached only once the server has answered; if the request throws, the device's settings
    // stay.
    m_repository.resetAdminSettings();
    setData(PriceCalculator::recalculateAll(products));
    emit resetToDefaultsDone();
}
