/*
 * The model layer's price record, free of includes; Price{} sells at 0, Price{1} at 1.
 */
#pragma once

struct Price {
    double sell = 0;
};
