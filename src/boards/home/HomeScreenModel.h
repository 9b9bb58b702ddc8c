#pragma once

#include "boards/home/LastUpdateState.h"
#include "boards/home/PriceListModel.h"
#include "boards/prices/GramHeadline.h"
#include "model/RivoPrice.h"
#include "state/ConnectionBannerState.h"
#include "state/PriceStream.h"
#include "state/SelectedCategory.h"
#include "state/context/ScreenParts.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The view model of the customer home screen: follows the price stream and the category choice,
// lists the visible products of the chosen category in the store's order, picks the gram-gold
// headline, and decides what the screen's size allows (the showcase action, the difference
// column). The screen binds to it; every rule it applies is here.
class HomeScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Reads the price stream and the category choice.
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    // The screen's size in logical pixels.
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)

    Q_PROPERTY(AsyncValueBase::Status status READ status NOTIFY snapshotChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY snapshotChanged)
    // The line under the loading spinner (PriceStream::loadingNotice while loading).
    Q_PROPERTY(QString loadingNotice READ loadingNotice NOTIFY loadingNoticeChanged)
    Q_PROPERTY(PriceListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY snapshotChanged)
    Q_PROPERTY(SelectedCategory::Tab tab READ tab NOTIFY snapshotChanged)
    Q_PROPERTY(QVariantList categoryTabs READ categoryTabs CONSTANT)

    // The snapshot is stale; the banner and the update line tell how much.
    Q_PROPERTY(bool isStale READ isStale NOTIFY snapshotChanged)
    Q_PROPERTY(ConnectionBannerState *banner READ banner CONSTANT)
    Q_PROPERTY(LastUpdateState *lastUpdate READ lastUpdate CONSTANT)

    // The gram-gold headline: shown on the "all" and gold tabs.
    Q_PROPERTY(GramHeadline *gramHeadline READ gramHeadline CONSTANT)

    Q_PROPERTY(bool showTvAction READ showTvAction NOTIFY viewSizeChanged)
    Q_PROPERTY(bool showDifferenceColumn READ showDifferenceColumn NOTIFY viewSizeChanged)
    // Relative widths of name, buy, sell (and difference) columns.
    Q_PROPERTY(QVariantList columnShares READ columnShares NOTIFY viewSizeChanged)
    // How long a row's background takes to fade to or from its flash tint.
public:
    static constexpr qreal differenceColumnMinWidth = 380;

    // The products to list: visible ones only; under the tab of all categories grouped (gold,
    // coins, currencies, metals, others), else only the tab's group in its list order.
    static QList<RivoPrice> filterPrices(const QList<RivoPrice> &prices, SelectedCategory::Tab tab);
    // The home screen's gram gold: the first visible "GRAM" product of the snapshot, in the
    // snapshot's order.
    static std::optional<RivoPrice> firstVisibleGram(const QList<RivoPrice> &prices);
    static bool showsGramHero(SelectedCategory::Tab tab);
    static bool showsDifferenceColumn(qreal viewWidth);

    explicit HomeScreenModel(QObject *parent = nullptr);

    ScreenParts *parts() const { return m_parts; }
    void setParts(ScreenParts *parts);
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size);

    // Chooses a category tab (the same one again is allowed).
    Q_INVOKABLE void selectTab(SelectedCategory::Tab tab);

    AsyncValueBase::Status status() const;
    QString errorText() const;
    QString loadingNotice() const;
    PriceListModel *rows() { return &m_rows; }
    bool isEmpty() const { return m_rows.rowCount() == 0; }
    SelectedCategory::Tab tab() const;
    // Each tab: {category: its SelectedCategory::Tab, label}.
    static QVariantList categoryTabs();

    bool isStale() const;
    // The current snapshot's freshness; in the error state, a failed connection.
    Freshness freshness() const;
    ConnectionBannerState *banner() { return &m_banner; }
    LastUpdateState *lastUpdate() { return &m_lastUpdate; }

    GramHeadline *gramHeadline() { return &m_gramHeadline; }

    bool showTvAction() const;
    bool showDifferenceColumn() const { return showsDifferenceColumn(m_viewSize.width()); }
    QVariantList columnShares() const;

signals:
    void partsChanged();
    void loadingNoticeChanged();
    void viewSizeChanged();
    void snapshotChanged();

private:
    void rebuild();

    QPointer<ScreenParts> m_parts;
    // The parts it reads.
    QPointer<PriceStream> m_prices;
    QPointer<SelectedCategory> m_selection;
    QSizeF m_viewSize;
    PriceListModel m_rows;
    ConnectionBannerState m_banner;
    LastUpdateState m_lastUpdate;
    GramHeadline m_gramHeadline;
};
