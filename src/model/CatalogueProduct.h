#pragma once

#include "model/Category.h"

// One row of the built-in product catalogue: product code and display name (UTF-8 literals),
// category and the catalogue's sort number.
struct CatalogueProduct {
    const char *code;
    const char *name;
    Category category;
    int sortOrder;
};
