/*
 * Maps each tab to the category it stands for and signals when the chosen tab changes.
 */
#include "state/SelectedCategory.h"

std::optional<Category> SelectedCategory::categoryOf(Tab tab)
{
    switch (tab) {
    case Tab::All:
        break;
    case Tab::Gold:
        return Category::gold;
    case Tab::Coins:
        return Category::coins;
    case Tab::Currencies:
        return Category::currencies;
    case Tab::Metals:
        return Category::metals;
    }
    return std::nullopt;
}

bool SelectedCategory::lists(Tab tab, Category category)
{
    const std::optional<Category> group = categoryOf(tab);
    // All has no group and so lists every category; Gold lists gold and refuses coins.
    return !group || *group == category;
}

void SelectedCategory::setTab(Tab tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    emit tabChanged();
}
