#pragma once

#include "model/BulkMarginScope.h"
#include "model/RivoPrice.h"
#include "state/AsyncValue.h"

#include <QCoroTask>
#include <QList>

class AdminSettingsStorage;
class AdminApi;
class PriceRepository;

// The admin product list (AppContext::adminProducts): loading, the server's list with customer
// prices recomputed on the device, or the failure of the last load. Every change goes to the
// server and then reloads the list; a change that fails passes its failure to the caller and
// leaves the state as it was. Changes may overlap: each ends with its own load, so the state
// shows whichever load completes last.
class AdminCatalogue : public AsyncValue<QList<RivoPrice>>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
public:
    AdminCatalogue(AdminApi &api, PriceRepository &repository, QObject *parent = nullptr);

    // Starts the first load, once.
    void start();
    bool isStarted() const { return m_started; }

    // Replaces the state with a fresh list (through the loading state); never fails.
    QCoro::Task<> load();
    Q_INVOKABLE void refresh() { load(); }
    // A list whose last load failed (the session had ended under it) loads again, so the pages
    // a login returns to show the list, not the old failure. Nothing when not started.
    void reloadIfFailed();
    // The device's saved margin templates.
    AdminSettingsStorage &settingsStorage();

    // The whole list (order, visibility, margins) to the server, then load.
    QCoro::Task<> saveProducts(QList<RivoPrice> products);
    QCoro::Task<> updateMargin(qint64 productId, MarginType marginType, double buyMargin,
                               double sellMargin);
    // Saves the group's template on the device first, then applies it on the server, then load.
    QCoro::Task<> applyBulkMargins(MarginType marginType, BulkMarginScope scope, double buyMargin,
                                   double sellMargin);
    // Resets every margin on the server, clears the device's admin data and shows the returned
    // list without a loading state, then emits resetToDefaultsDone() (the saved-settings flag and
    // the price stream start over).
    QCoro::Task<> resetToDefaults();

signals:
    void resetToDefaultsDone();

private:
    AdminApi &m_api;
    PriceRepository &m_repository;
    bool m_started = false;
};
