#pragma once

#include "model/NewsItem.h"

#include <QtQml/qqml.h>

// Lets QML read a NewsItem's fields (news.items[i].title, .source, .hasSource, .publishedAt).
struct NewsItemForeign {
    Q_GADGET
    QML_FOREIGN(NewsItem)
    QML_ANONYMOUS
};
