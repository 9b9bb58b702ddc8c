#pragma once

#include "admin/AdminMarginEditModel.h"
#include "admin/AdminProductListModel.h"
#include "admin/BulkMarginPanelModel.h"
#include "state/AsyncValueBase.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <exception>

#include "client/AdminApi.h"
#include "state/AdminCatalogue.h"
#include "state/HasCustomAdminSettings.h"
#include "state/PriceStream.h"
#include "state/context/ScreenParts.h"
#include "state/router/Router.h"

// The admin products screen: the list's state, the two bulk panels and the sizes that depend
// on the width, and every change the staff make (bulk margins, reorder, visibility, one
// product's margins, reset, logout). Each change goes to the server through the admin
// products state; its confirmation or, when it fails, the failure's Turkish message is
// announced with `notice`, and a failed change leaves the list as it was.
class AdminProductsScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The admin product list, the saved-settings flag, the store server's admin client and the
    // page stack.
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    Q_PROPERTY(AsyncValueBase::Status status READ status NOTIFY listChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    Q_PROPERTY(bool showSavedBanner READ showSavedBanner NOTIFY savedBannerChanged)
    Q_PROPERTY(AdminProductListModel *products READ products CONSTANT)
    Q_PROPERTY(BulkMarginPanelModel *goldAndCoinsPanel READ goldAndCoinsPanel CONSTANT)
    Q_PROPERTY(BulkMarginPanelModel *currenciesPanel READ currenciesPanel CONSTANT)
    Q_PROPERTY(AdminMarginEditModel *editor READ editor CONSTANT)
    // The width available to the bulk panels (the page less its 12-pixel margins).
    Q_PROPERTY(
        qreal panelAreaWidth READ panelAreaWidth WRITE setPanelAreaWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool panelsStacked READ panelsStacked NOTIFY layoutChanged)
    Q_PROPERTY(qreal panelWidth READ panelWidth NOTIFY layoutChanged)
    Q_PROPERTY(int panelTitleSize READ panelTitleSize NOTIFY layoutChanged)
    Q_PROPERTY(bool panelInputsInOneRow READ panelInputsInOneRow NOTIFY layoutChanged)
    // The title bar's width and the title's at its full size: where the title would not show
    // whole beside all five actions, the less used ones (screens, reset, logout) move into the
    // bar's overflow menu.
    Q_PROPERTY(qreal titleBarWidth READ titleBarWidth WRITE setTitleBarWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal titleWidth READ titleWidth WRITE setTitleWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool actionsInMenu READ actionsInMenu NOTIFY layoutChanged)
    // The source that serves the customer prices ("Sağlayıcı 2" while a second provider
    // stands in), as the last price snapshot names it; empty before the first one.
    Q_PROPERTY(QString sourceLabel READ sourceLabel NOTIFY sourceLabelChanged)
public:
    static constexpr qreal stackBelowWidth = 520;
    static constexpr qreal panelGap = 8;
    static constexpr qreal panelPadding = 12;
    static constexpr qreal oneRowInputsFrom = 360;
    static constexpr int barActions = 5;
    static constexpr int savedNoticeMs = 2000;
    static constexpr int noticeMs = 4000;

    explicit AdminProductsScreenModel(QObject *parent = nullptr);

    QString sourceLabel() const;
    ScreenParts *parts() const { return m_parts; }
    // Starts the list's first load.
    void setParts(ScreenParts *parts);

    AsyncValueBase::Status status() const;
    QString errorText() const;
    bool showSavedBanner() const;
    AdminProductListModel *products() { return &m_products; }
    BulkMarginPanelModel *goldAndCoinsPanel() { return &m_goldAndCoins; }
    BulkMarginPanelModel *currenciesPanel() { return &m_currencies; }
    AdminMarginEditModel *editor() { return &m_editor; }

    qreal panelAreaWidth() const { return m_panelAreaWidth; }
    void setPanelAreaWidth(qreal width);
    bool panelsStacked() const { return m_panelAreaWidth < stackBelowWidth; }
    qreal panelWidth() const;
    int panelTitleSize() const { return panelsStacked() ? 14 : 13; }
    bool panelInputsInOneRow() const;
    qreal titleBarWidth() const { return m_titleBarWidth; }
    void setTitleBarWidth(qreal width);
    qreal titleWidth() const { return m_titleWidth; }
    void setTitleWidth(qreal width);
    bool actionsInMenu() const;

    Q_INVOKABLE void refresh();
    // A panel's "Uygula".
    Q_INVOKABLE void applyBulk(BulkMarginPanelModel *panel);
    // A tile dragged from row `from` to the insertion point `to` (0..count, before the drop).
    Q_INVOKABLE void moveProduct(int from, int to);
    // While a tile is dragged, how far the list scrolls per frame for a pointer `pointerY`
    // logical pixels below the top of a view `viewHeight` high: up (negative) within
    // autoScrollEdge of the top, down near the bottom, faster the closer to the edge (at most
    // autoScrollMaxStep; the edge shrinks to a third of a short view); 0 elsewhere.
    // The keyboard's and assistive technology's reorder (Ctrl+Up, Ctrl+Down, the tile's move
    // actions): the product at `row` moves one place up (step -1) or down (step 1) within its
    // product group and the order is saved exactly as a drop there saves it. False, and nothing
    // sent, when the product already stands at that edge of its group.
    Q_INVOKABLE bool moveWithinGroup(int row, int step);
    // Whether moveWithinGroup(row, step) would move the product.
    Q_INVOKABLE bool canMoveWithinGroup(int row, int step) const;
    Q_INVOKABLE static qreal autoScrollStep(qreal pointerY, qreal viewHeight);
    static constexpr qreal autoScrollEdge = 64;
    static constexpr qreal autoScrollMaxStep = 14;
    Q_INVOKABLE void setProductVisible(int row, bool visible);
    // Opens the editor on a row's product; saveEdit stores what it holds ("Kaydet").
    Q_INVOKABLE void beginEdit(int row);
    Q_INVOKABLE void saveEdit();
    // After the confirmation: reset every margin, then both panels to "percent", "0", "0".
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void openSettings();
    // The screens page, over this one.
    Q_INVOKABLE void openBoards();
    Q_INVOKABLE void logout();

    // The same changes, completing when they have ended.
    QCoro::Task<> applyBulkMargins(BulkMarginScope scope);
    QCoro::Task<> saveProducts(QList<RivoPrice> products);
    QCoro::Task<> updateMargin(qint64 productId, MarginTemplate value);
    QCoro::Task<> reset();
    QCoro::Task<> signOut();

signals:
    void partsChanged();
    void listChanged();
    void savedBannerChanged();
    void sourceLabelChanged();
    void layoutChanged();
    void notice(const QString &text, int durationMs);
    // beginEdit filled the editor: the margin edit dialog should open.
    void editRequested();

private:
    void loadDefaultTemplates();
    // Awaits a change and announces how it ended: `done` for `doneMs`, or the failure's text.
    // True when it succeeded and the screen is still there.
    QCoro::Task<bool> announce(QCoro::Task<> change, QString done, int doneMs);
    void syncList();

    QPointer<ScreenParts> m_parts;
    // The parts it reads.
    QPointer<AdminCatalogue> m_adminProducts;
    QPointer<HasCustomAdminSettings> m_hasCustomAdminSettings;
    QPointer<AdminApi> m_api;
    QPointer<Router> m_router;
    QPointer<PriceStream> m_prices;
    AdminProductListModel m_products;
    BulkMarginPanelModel m_goldAndCoins{BulkMarginScope::goldAndCoins};
    BulkMarginPanelModel m_currencies{BulkMarginScope::currencies};
    AdminMarginEditModel m_editor;
    qreal m_panelAreaWidth = 0;
    qreal m_titleBarWidth = 0;
    qreal m_titleWidth = 0;
};
