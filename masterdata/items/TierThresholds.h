#pragma once

#include "Money.h"

#include <QString>

#include <array>

class Database;

// The items whose thresholds change: the one item, its category, its sub-category, or the
// items of both.
enum class ThresholdScope { Item, Category, SubCategory, CategoryAndSubCategory };

ThresholdScope thresholdScope(bool wholeCategory, bool wholeSubCategory);

struct ThresholdTarget {
    QString code;
    QString category;
    QString subCategory;
};

// Sets the quantities s2..s5 from which price levels 2..5 apply on every item of the scope,
// also items whose level prices are 0. Local only: the central database keeps its own.
void setTierThresholds(Database &db, ThresholdScope scope, const ThresholdTarget &target,
                       const std::array<Money, 4> &thresholds);
