/*
 * Stores the chosen category and signals only a real change.
 */
#include "presentation/home/SelectedCategory.h"

void SelectedCategory::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    emit categoryChanged();
}
