#pragma once

#include "model/Category.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The home screen's category choice: the tab of every category or of one group. Held by the
// application context for the whole run, so the choice survives leaving the screen and coming
// back.
class SelectedCategory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    Q_PROPERTY(Tab tab READ tab WRITE setTab NOTIFY tabChanged)
public:
    // The tabs, in the strip's order: every category, then one per group.
    enum class Tab { All, Gold, Coins, Currencies, Metals };
    Q_ENUM(Tab)

    // The group a tab lists; none for All.
    static std::optional<Category> categoryOf(Tab tab);
    // Whether a product of `category` is listed under `tab`.
    static bool lists(Tab tab, Category category);

    using QObject::QObject;

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);

signals:
    void tabChanged();

private:
    Tab m_tab = Tab::All;
};
