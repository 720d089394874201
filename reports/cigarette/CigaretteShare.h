#pragma once

#include "Money.h"
#include "ReportFilters.h"
#include "SaveGridToXls.h"

#include <QList>
#include <QString>

class Database;

// The cigarette market of a period and item category, from live sales (replaced and
// cancelled ones left out), quantities less what came back, turned into sticks and packs by
// the sticks table. A company is an item sub-category, a brand a `tstik.rokok`.

// A company's sticks sold and its share of all companies' sticks, in percent to two decimals
// (0 when nothing was sold).
struct CompanyShare {
    QString company;
    Money sticks;
    Money percent;
};
QList<CompanyShare> marketShares(Database &db, const ReportPeriod &period, const QString &category);

// The figures of one brand, or of all the company's brands.
struct BrandFigures {
    QString brand;
    Money stockPacks;
    Money salesPacks;
    Money sharePercent;       // of the category's sticks
    Money penetrationPercent; // buyers of all members
    Money averagePacks;       // per buyer
    Money packPrice;          // the lowest price per pack above Rp 5,000; 0 for all brands
};

// Members by what they bought of the company: more than 14,400 packs a wholesaler, more than
// 56 a retailer, else a consumer.
struct CompanyAnalysis {
    int members = 0;
    int active = 0; // bought the company's cigarettes in the period
    int inactive = 0;
    int consumers = 0;
    int retailers = 0;
    int wholesalers = 0;
    QList<BrandFigures> brands;
    BrandFigures allBrands; // "All Brand"
};

// The analysis of the company ("Semua": every company of the category).
CompanyAnalysis analyseCompany(Database &db, const ReportPeriod &period, const QString &category,
                               const QString &company);

// The brand grid: a title row, one row per brand, then "All Brand".
GridCells brandGrid(const CompanyAnalysis &analysis, const QString &company);
