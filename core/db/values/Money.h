#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

// How a value loses digits; every rounding in the program names one of these.
enum class Rounding {
    HalfEven, // banker's rounding, the default
    HalfUp,   // half away from zero
    HalfDown, // half toward zero
    Up,       // away from zero
    Down,     // toward zero (truncate)
    Ceiling,
    Floor,
};

// Amounts, quantities and unit contents: a 64-bit integer scaled by 10,000.
// Arithmetic that would overflow throws std::overflow_error rather than wrap.
class Money {
public:
    static constexpr int Decimals = 4;
    static constexpr std::int64_t Scale = 10000;
    // 99,999,999,999.9999: the largest amount an edit or an import takes. SQLite keeps a
    // decimal as a double, which holds every four-decimal value up to it exactly.
    static constexpr std::int64_t MaxRaw = 999'999'999'999'999;

    constexpr Money() = default;
    constexpr Money(int whole) : m_raw(std::int64_t(whole) * Scale) {}
    static Money fromWhole(std::int64_t whole);
    static constexpr Money fromRaw(std::int64_t raw) { return Money(RawTag{}, raw); }

    // "-1234.5" with "." as decimal point and no grouping: the form SQL and files use.
    static std::optional<Money> parse(QStringView text);
    // A value read from the database (decimal text, integer, floating point or Money); null
    // is 0. Throws DbError for a value that is no number or that Money cannot hold. Nothing
    // beyond the maximum can be typed or imported, but a total may lie beyond it.
    static Money fromVariant(const QVariant &value);

    constexpr std::int64_t raw() const { return m_raw; }
    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }
    bool exceedsMax() const { return m_raw > MaxRaw || m_raw < -MaxRaw; }

    // Locale-free decimal text without trailing zeros: "1234.5", "-3", "0.0001".
    QString toSqlText() const;
    // The value to bind to a prepared statement (exact decimal text).
    QVariant toVariant() const { return toSqlText(); }
    // "#,##0" (or with the given decimals) using amountSeparators(locale).
    QString toDisplay(int decimals = 0, const QLocale &locale = QLocale(),
                      Rounding rule = Rounding::HalfEven) const;

    Money rounded(int decimals, Rounding rule = Rounding::HalfEven) const;
    std::int64_t toWhole(Rounding rule = Rounding::HalfEven) const;

    Money operator-() const;
    Money &operator+=(Money other);
    Money &operator-=(Money other);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    // Products and quotients keep four decimals, rounded by the given rule.
    Money times(Money factor, Rounding rule = Rounding::HalfEven) const;
    Money dividedBy(Money divisor, Rounding rule = Rounding::HalfEven) const;
    friend Money operator*(Money a, Money b) { return a.times(b); }
    friend Money operator/(Money a, Money b) { return a.dividedBy(b); }

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    struct RawTag {};
    constexpr Money(RawTag, std::int64_t raw) : m_raw(raw) {}

    std::int64_t m_raw = 0;
};

// The separators amounts are shown with: the locale's, or "," and "." where the locale
// groups no digits (the C/POSIX locale of a bare system).
struct AmountSeparators {
    QString group;
    QString decimal;
};
AmountSeparators amountSeparators(const QLocale &locale = QLocale());
// A whole number grouped in thousands as amounts show it: "1,250,000" or "1.250.000".
QString displayWhole(qlonglong value, const QLocale &locale = QLocale());

// Divides n by d (d > 0) rounding the quotient by rule; shared by the rounding helpers.
__int128 divideRounded(__int128 n, __int128 d, Rounding rule);
