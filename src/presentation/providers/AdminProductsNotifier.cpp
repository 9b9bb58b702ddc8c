/*
 * Keeps the admin product list as an async value, loading it from the server and publishing it
 * with prices recalculated. The two margin changes and saveProducts() await their request and then
 * load the list again, while resetToDefaults() publishes the list its own reply carries. A failed
 * load becomes the error state, but a failed write is not caught here: the exception goes to the
 * awaiting caller and the list stays as it was.
 */
#include "presentation/providers/AdminProductsNotifier.h"

#include "client/AdminApi.h"
#include "client/PriceRepository.h"
#include "model/PriceCalculator.h"
#include "presentation/providers/FailureMessage.h"

#include <QPointer>

AdminProductsNotifier::AdminProductsNotifier(AdminApi &api, PriceRepository &repository,
                                             QObject *parent)
    : AsyncValue(parent), m_api(api), m_repository(repository)
{
}

void AdminProductsNotifier::start()
{
    if (!m_started)
        load();
}

void AdminProductsNotifier::reloadIfFailed()
{
    if (m_started && hasError())
        load();
}

AdminSettingsStorage &AdminProductsNotifier::settingsStorage()
{
    return m_repository.adminSettings();
}

QCoro::Task<> AdminProductsNotifier::load()
{
    const QPointer<AdminProductsNotifier> self(this);
    // Set before the request is awaited, so a second start() during the load does not send another
    // one.
    m_started = true;
    setLoading(false);
    // The exception is kept for later because success and failure alike must pass the self check:
    // the notifier may have been destroyed during the request.
    std::exception_ptr failure;
    QList<RivoPrice> products;
    try {
        products = co_await m_api.fetchAdminProducts();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        setError(failureMessage(failure), false);
    else
        setData(PriceCalculator::recalculateAll(products));
}

QCoro::Task<> AdminProductsNotifier::saveProducts(QList<RivoPrice> products)
{
    const QPointer<AdminProductsNotifier> self(this);
    co_await m_api.updateProducts(std::move(products));
    if (self)
        co_await load();
}

QCoro::Task<> AdminProductsNotifier::updateMargin(qint64 productId, QString marginType,
                                                  double buyMargin, double sellMargin)
{
    const QPointer<AdminProductsNotifier> self(this);
    co_await m_api.updateMargins(productId, std::move(marginType), buyMargin, sellMargin);
    if (self)
        co_await load();
}

QCoro::Task<> AdminProductsNotifier::applyBulkMargins(QString marginType, BulkMarginScope scope,
                                                      double buyMargin, double sellMargin)
{
    const QPointer<AdminProductsNotifier> self(this);
    // Runs before the request, so the template stays saved even if the server call fails, and
    // while marginType still holds its text; the next statement moves it away.
    m_repository.adminSettings().saveDefaultMarginTemplate(marginType, scope, buyMargin,
                                                           sellMargin);
    co_await m_api.applyBulkMargins(std::move(marginType), BulkMarginScopes::name(scope), buyMargin,
                                    sellMargin);
    if (self)
        co_await load();
}

QCoro::Task<> AdminProductsNotifier::resetToDefaults()
{
    const QPointer<AdminProductsNotifier> self(this);
    const QList<RivoPrice> products = co_await m_api.resetToDefaults();
    if (!self)
        co_return;
    // Reached only when the server's reset succeeded, so a failure keeps the local settings. The
    // signal comes last, when both the settings and the list have changed.
    m_repository.resetAdminSettings();
    setData(PriceCalculator::recalculateAll(products));
    emit resetToDefaultsDone();
}
