#pragma once

// The last significant move of a product's selling price, judged by the price calculator
// against its category's threshold; screens colour and flash rows by it.
enum class PriceDirection { up, down, flat };
