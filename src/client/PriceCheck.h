#pragma once

#include <QCoroTask>
#include <QTextStream>

class PriceRepository;

// The headless server check behind `tavik-rivo --check`: one complete price fetch. On success it
// writes one line per product in the snapshot's order, "SYMBOL<TAB>name<TAB>buy<TAB>sell" with
// the list's number format and, for a product customers do not see, a fifth field "hidden";
// then "price_count=N hidden=H source=LABEL stale=true|false", and gives 0.
// On failure it writes the failure's message to `err` and gives 1.
class PriceCheck
{
public:
    static QCoro::Task<int> run(PriceRepository *repository, QTextStream *out, QTextStream *err);
};
