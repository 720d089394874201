#include "DateEdits.h"

#include "DateText.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>

namespace {

// Sets the form when a date edit is polished, before it first shows, so that no window
// needs to remember it.
class DateEditForm final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *edit = qobject_cast<QDateTimeEdit *>(watched))
                applyForm(edit);
        }
        return false;
    }

private:
    static void applyForm(QDateTimeEdit *edit)
    {
        const QDateTimeEdit::Sections shown = edit->displayedSections();
        if (!(shown & QDateTimeEdit::DateSections_Mask))
            return; // a time edit
        QString format = DayFormat;
        if (shown & QDateTimeEdit::HourSection)
            format += QStringLiteral(" HH:mm");
        if (shown & QDateTimeEdit::SecondSection)
            format += QStringLiteral(":ss");
        edit->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        edit->setDisplayFormat(format);
    }
};

} // namespace

void showDatesInIndonesian(QApplication &app)
{
    app.installEventFilter(new DateEditForm(&app));
}
