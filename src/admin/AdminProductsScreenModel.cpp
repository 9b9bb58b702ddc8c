/*
 * Connects the admin products page to the catalogue and carries out the staff's changes. Data
 * flows one way: the catalogue's change signal leads to syncList, which refills the row model.
 * Edits work on a copy of the rows or on panel and editor values, go to the catalogue as a
 * coroutine, and pass through announce, which reports the outcome. The invokable methods start
 * these coroutines without waiting for them, while layout answers are derived from widths the page
 * reports.
 */
#include "admin/AdminProductsScreenModel.h"

#include "client/PriceRepository.h"
#include "controls/theme/Units.h"
#include "model/ProductCatalogue.h"
#include "state/FailureMessage.h"

namespace
{
const QString kSaved = QStringLiteral("Ayarlar kaydedildi");
} // namespace

AdminProductsScreenModel::AdminProductsScreenModel(QObject *parent) : QObject(parent) {}

void AdminProductsScreenModel::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    // The old objects are reached through the stored pointers, so this works even if the old parts
    // object is already gone. Leaving a connection would let a replaced catalogue trigger
    // syncList.
    if (m_adminProducts)
        disconnect(m_adminProducts, nullptr, this, nullptr);
    if (m_hasCustomAdminSettings)
        disconnect(m_hasCustomAdminSettings, nullptr, this, nullptr);
    if (m_prices)
        disconnect(m_prices, nullptr, this, nullptr);
    m_parts = parts;
    m_adminProducts = parts ? parts->adminProducts() : nullptr;
    m_hasCustomAdminSettings = parts ? parts->hasCustomAdminSettings() : nullptr;
    m_api = parts ? parts->adminApi() : nullptr;
    m_router = parts ? parts->router() : nullptr;
    m_prices = parts ? parts->prices() : nullptr;
    if (m_prices)
        connect(m_prices, &AsyncValueBase::changed, this,
                &AdminProductsScreenModel::sourceLabelChanged);
    if (m_adminProducts) {
        connect(m_adminProducts, &AsyncValueBase::changed, this,
                &AdminProductsScreenModel::syncList);
        // Started only after the connection exists, so a change raised during the start is not
        // missed.
        m_adminProducts->start();
        loadDefaultTemplates();
    }
    if (m_hasCustomAdminSettings)
        connect(m_hasCustomAdminSettings, &AsyncValueBase::changed, this,
                &AdminProductsScreenModel::savedBannerChanged);
    // Picks up data the new catalogue may already hold, for which no further change signal need
    // come.
    syncList();
    emit sourceLabelChanged();
    emit partsChanged();
    emit savedBannerChanged();
}

void AdminProductsScreenModel::loadDefaultTemplates()
{
    // The caller must have checked m_adminProducts; it is dereferenced here without a test.
    AdminSettingsStorage &storage = m_adminProducts->settingsStorage();
    try {
        // Both templates are read before either is applied, so a failure on the second cannot
        // leave just one panel changed.
        const auto goldAndCoins = storage.loadDefaultMarginTemplate(BulkMarginScope::goldAndCoins);
        const auto currencies = storage.loadDefaultMarginTemplate(BulkMarginScope::currencies);
        m_goldAndCoins.apply(goldAndCoins);
        m_currencies.apply(currencies);
    } catch (const std::exception &) {
        // An unreadable template leaves both panels at their initial values.
    }
}

void AdminProductsScreenModel::syncList()
{
    const AdminCatalogue *list = m_adminProducts;
    // While the catalogue is loading or has failed, the rows keep their last contents. listChanged
    // is still emitted, because status and errorText depend on it as well.
    if (list && list->status() == AsyncValueBase::Status::Data && list->value())
        m_products.setProducts(*list->value());
    emit listChanged();
}

AsyncValueBase::Status AdminProductsScreenModel::status() const
{
    // Without a catalogue the page reads as loading, not as an error.
    return m_adminProducts ? m_adminProducts->status() : AsyncValueBase::Status::Loading;
}

QString AdminProductsScreenModel::errorText() const
{
    return m_adminProducts ? m_adminProducts->errorMessage() : QString();
}

bool AdminProductsScreenModel::showSavedBanner() const
{
    return m_hasCustomAdminSettings && m_hasCustomAdminSettings->isTrue();
}

void AdminProductsScreenModel::setPanelAreaWidth(qreal width)
{
    // qFuzzyCompare is unreliable when one value is zero, which is the initial width; adding 1 to
    // both sides avoids that.
    if (qFuzzyCompare(width + 1, m_panelAreaWidth + 1))
        return;
    m_panelAreaWidth = width;
    emit layoutChanged();
}

qreal AdminProductsScreenModel::panelWidth() const
{
    // An area of 519 stacks the panels at 519 each; at 520 they stand side by side at (520 - 8) /
    // 2 = 256.
    return panelsStacked() ? m_panelAreaWidth : (m_panelAreaWidth - panelGap) / 2;
}

bool AdminProductsScreenModel::panelInputsInOneRow() const
{
    // Padding counts on both sides, so a panel must be 384 wide: 384 - 24 = 360. Side by side that
    // takes an area of 776, whereas a stacked panel of 400 already fits its inputs in one row.
    return panelWidth() - 2 * panelPadding >= oneRowInputsFrom;
}

void AdminProductsScreenModel::setTitleBarWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, m_titleBarWidth + 1))
        return;
    m_titleBarWidth = width;
    emit layoutChanged();
}

void AdminProductsScreenModel::setTitleWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, m_titleWidth + 1))
        return;
    m_titleWidth = width;
    emit layoutChanged();
}

bool AdminProductsScreenModel::actionsInMenu() const
{
    // The title starts at the page margin and ends an inset before the actions, which stand an
    // inset from the trailing edge (PageTitleBar).
    const qreal needed = Units::largerSpacing() + m_titleWidth + 2 * Units::smallSpacing() +
                         barActions * Units::touchTarget();
    // A width of 0 means the bar has not been laid out yet, and the actions then stay out of the
    // menu.
    return m_titleBarWidth > 0 && m_titleBarWidth < needed;
}

void AdminProductsScreenModel::refresh()
{
    if (m_adminProducts)
        m_adminProducts->refresh();
}

void AdminProductsScreenModel::applyBulk(BulkMarginPanelModel *panel)
{
    // Only the scope is taken from the argument; the margins are read from this model's own panel
    // for that scope.
    if (panel)
        applyBulkMargins(panel->scope());
}

QCoro::Task<bool> AdminProductsScreenModel::announce(QCoro::Task<> change, QString done, int doneMs)
{
    const QPointer<AdminProductsScreenModel> self(this);
    std::exception_ptr failure;
    try {
        co_await std::move(change);
    } catch (...) {
        failure = std::current_exception();
    }
    // False covers both a failed change and a destroyed screen, so a caller that gets false must
    // return without touching members.
    if (!self)
        co_return false;
    if (failure)
        emit notice(failureMessage(failure), noticeMs);
    else
        emit notice(done, doneMs);
    co_return !failure;
}

QCoro::Task<> AdminProductsScreenModel::applyBulkMargins(BulkMarginScope scope)
{
    if (!m_adminProducts)
        co_return;
    // A copy taken before the request starts, so typing in the panel meanwhile does not alter what
    // is sent.
    const MarginTemplate value =
        (scope == BulkMarginScope::currencies ? m_currencies : m_goldAndCoins).current();
    co_await announce(
        m_adminProducts->applyBulkMargins(value.marginType, scope, value.buyMargin,
                                          value.sellMargin),
        BulkMarginScopes::info(scope).label + QStringLiteral(" toplu marjı uygulandı"), noticeMs);
}

QCoro::Task<> AdminProductsScreenModel::saveProducts(QList<RivoPrice> products)
{
    if (m_adminProducts)
        co_await announce(m_adminProducts->saveProducts(std::move(products)), kSaved,
                          savedNoticeMs);
}

void AdminProductsScreenModel::moveProduct(int from, int to)
{
    QList<RivoPrice> list = m_products.products();
    // `to` may equal the size, meaning a drop after the last row, but `from` must name an existing
    // row.
    if (from < 0 || from >= list.size() || to < 0 || to > list.size())
        return;
    // Taking the row out shifts the later ones up by one. Dragging row 1 to insertion point 3
    // therefore ends at index 2, and dropping it at 1 or 2 leaves it in place, though the order is
    // still saved.
    if (from < to)
        --to;
    const RivoPrice moved = list.takeAt(from);
    list.insert(to, moved);
    // The whole list is renumbered from 0, so the saved sort orders have no gaps or duplicates and
    // match the new positions.
    for (qsizetype i = 0; i < list.size(); ++i)
        list[i].sortOrder = i;
    // The row moves at once where it was dropped; the reload after the save finds it there.
    m_products.moveProductRow(from, to);
    saveProducts(std::move(list));
}

bool AdminProductsScreenModel::canMoveWithinGroup(int row, int step) const
{
    const int count = m_products.rowCount();
    const int to = row + step;
    // The bounds are tested before productAt, which does no friendly checking of its own. Steps
    // other than one place are refused.
    if ((step != -1 && step != 1) || row < 0 || row >= count || to < 0 || to >= count)
        return false;
    return m_products.productAt(row).category == m_products.productAt(to).category;
}

// True means the move was started, not that the server accepted it. Row 2 with step 1 passes
// insertion point 4, which moveProduct lowers to index 3; with step -1 it passes 1.
bool AdminProductsScreenModel::moveWithinGroup(int row, int step)
{
    if (!canMoveWithinGroup(row, step))
        return false;
    // As a drop: up lands before the product above, down after the product below.
    moveProduct(row, step < 0 ? row - 1 : row + 2);
    return true;
}

qreal AdminProductsScreenModel::autoScrollStep(qreal pointerY, qreal viewHeight)
{
    // An empty view would make the edge 0 and the divisions below meaningless.
    if (viewHeight <= 0)
        return 0;
    // In a view 90 high the edge shrinks to 30, which keeps a middle third where nothing scrolls.
    const qreal edge = qMin(autoScrollEdge, viewHeight / 3);
    // With an edge of 64, a pointer at 32 gives (64 - 32) / 64 = 0.5 and a step of -7. The cap at
    // 1 holds the speed at 14 when the pointer leaves the view.
    if (pointerY < edge)
        return -autoScrollMaxStep * qMin<qreal>(1, (edge - pointerY) / edge);
    if (pointerY > viewHeight - edge)
        return autoScrollMaxStep * qMin<qreal>(1, (pointerY - (viewHeight - edge)) / edge);
    return 0;
}

void AdminProductsScreenModel::setProductVisible(int row, bool visible)
{
    QList<RivoPrice> list = m_products.products();
    if (row < 0 || row >= list.size())
        return;
    // Only the copy changes here; the shown row follows when the catalogue reports new data.
    list[row].isVisible = visible;
    saveProducts(std::move(list));
}

void AdminProductsScreenModel::beginEdit(int row)
{
    if (row < 0 || row >= m_products.rowCount())
        return;
    m_editor.open(m_products.productAt(row));
    emit editRequested();
}

void AdminProductsScreenModel::saveEdit()
{
    // The product is identified by the id held in the editor, not by its row, so a reload or
    // reorder while the dialog is open cannot redirect the margins to another product.
    updateMargin(m_editor.product().id, m_editor.current());
}

QCoro::Task<> AdminProductsScreenModel::updateMargin(qint64 productId, MarginTemplate value)
{
    if (m_adminProducts)
        co_await announce(m_adminProducts->updateMargin(productId, value.marginType,
                                                        value.buyMargin, value.sellMargin),
                          kSaved, savedNoticeMs);
}

void AdminProductsScreenModel::resetSettings()
{
    reset();
}

QCoro::Task<> AdminProductsScreenModel::reset()
{
    if (!m_adminProducts)
        co_return;
    const bool done = co_await announce(
        m_adminProducts->resetToDefaults(),
        QStringLiteral("Sıfırlandı — tüm ürünlerde görünen fiyat API ile aynı (marj %0)"),
        noticeMs);
    // This also covers a screen destroyed during the wait, when the panels below no longer exist.
    // After a plain failure the panels keep what was typed.
    if (!done)
        co_return;
    m_goldAndCoins.apply(std::nullopt);
    m_currencies.apply(std::nullopt);
}

void AdminProductsScreenModel::openSettings()
{
    if (m_router)
        m_router->push(QStringLiteral("/admin/settings"));
}

void AdminProductsScreenModel::openBoards()
{
    if (m_router)
        m_router->push(QStringLiteral("/admin/boards"));
}

void AdminProductsScreenModel::logout()
{
    signOut();
}

QCoro::Task<> AdminProductsScreenModel::signOut()
{
    if (!m_api)
        co_return;
    // Both guards are needed after the wait: if the screen has gone meanwhile, the token is
    // cleared but no navigation follows.
    const QPointer<AdminProductsScreenModel> self(this);
    const QPointer<AdminApi> api = m_api;
    const QPointer<Router> router = m_router;
    co_await api->clearToken();
    if (self && router)
        router->go(QStringLiteral("/"));
}

QString AdminProductsScreenModel::sourceLabel() const
{
    // The snapshot pointer is tested too, since the stream can exist before its first value
    // arrives.
    return m_prices && m_prices->value() ? m_prices->value()->displaySourceLabel() : QString();
}
