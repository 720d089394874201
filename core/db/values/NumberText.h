#pragma once

#include "Money.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// How a text writes its number.
enum class NumberForm {
    // topsi and Setting.ini: "." as decimal point, no grouping; "," is taken as the decimal
    // point only where it is this PC's, and one separator followed by exactly three digits
    // ("2.500", "2,500") is refused, since it may be a grouped whole number.
    Stored,
    // Edits that take digits and "." only, and SQL text: "." as decimal point, no grouping.
    Plain,
    // Amount edits: the locale's decimal point and its grouping, which must be well formed
    // ("1,250,000"; "12,5" is refused where "," groups thousands).
    Typed,
    // Edits without grouping, such as a percentage: "." and "," are both the decimal point.
    Decimal,
};

enum class NumberProblem {
    None,
    NotANumber, // also malformed grouping
    Ambiguous,  // a stored text that could be read two ways
    Negative,
    Fraction, // a whole number was asked for
    TooLarge, // beyond 99,999,999,999.9999
    Decimals, // more decimals than were asked for
};

struct NumberRules {
    NumberForm form = NumberForm::Typed;
    bool negativeAllowed = false;
    bool wholeOnly = false;
    // At most this many decimals, zeros at the end aside; unset, any, beyond four rounded.
    std::optional<int> decimals = std::nullopt;
};

struct NumberReading {
    std::optional<Money> value; // set exactly when problem is None
    NumberProblem problem = NumberProblem::None;
};

// The one reader of numbers that people type or that the program keeps as text: every
// amount edit, option and setting goes through it. Blanks around the text are ignored, more
// than four decimals round half to even, and nothing beyond the maximum is read.
NumberReading readNumber(QStringView text, NumberRules rules, const QLocale &locale = QLocale());

// The message of an edit whose text did not read with these rules: "<caption> harus berupa
// angka!" and the like.
QString numberRefusal(NumberProblem problem, const QString &caption, const NumberRules &rules = {});

// The value as a cell's editor offers it, in the locale's form: with the decimals its column
// shows, and any further ones it holds, so leaving the cell unchanged changes nothing.
QString exactText(Money value, int shownDecimals);

// The text a number is kept as in topsi and Setting.ini: no grouping, "." as decimal point,
// no trailing zeros except that a three-digit fraction gets a fourth ("2.1250"), so the
// text never reads as grouping.
QString storedNumberText(Money value);

// A number as the desktop writes it without grouping, every decimal kept and no trailing
// zeros: "2,5" under id_ID, "2.5" under en_US.
QString plainNumberText(Money value, const QLocale &locale = QLocale());

// Called right after the application object is built, which gives the C library the desktop's
// locale: the numbers that libraries write and read with it (the spreadsheet writer's sheet XML
// among them) stay in C form under any desktop. QLocale, what the shop sees, is left alone.
void useCNumbersInTheCLibrary();
