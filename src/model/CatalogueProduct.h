#pragma once

// One row of the built-in product catalogue: product code, display name and category
// (UTF-8 literals) and the catalogue's sort number.
struct CatalogueProduct {
    const char *code;
    const char *name;
    const char *category;
    int sortOrder;
};
