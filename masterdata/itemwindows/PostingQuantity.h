#pragma once

#include "Money.h"

#include <QString>

#include <optional>

// The quantity typed for a stock posting: "," or "." as the decimal point, never below 0,
// and above 0 unless a count (where 0 is a finding).
struct PostingQuantity {
    std::optional<Money> value; // set when the text reads
    QString refusal;            // the message otherwise
};
PostingQuantity readPostingQuantity(const QString &typed, bool zeroAllowed);
