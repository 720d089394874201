/*
 * Sends text to a CUPS printer as a raw job in steps: create the job, send its one document,
 * finish it; when any step fails the job is cancelled and a PrintError thrown.
 */
#include "RawPrint.h"

#include "PrintError.h"
#include "PrinterList.h"

namespace {

PrintError jobFailed(const QString &printer)
{
    return PrintError(u"Gagal mencetak ke printer %1: %2"_qs.arg(
        printer, QString::fromUtf8(cupsLastErrorString())));
}

} // namespace

void printRaw(int printerIndex, const QString &jobTitle, const QString &text)
{
    const PrinterList printers;
    const cups_dest_t &dest = printers.at(printerIndex);
    const QString name = printerName(dest);

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest.name, jobTitle.toUtf8().constData(),
                                  dest.num_options, dest.options);
    // Zero is the job id CUPS returns when it cannot create the job.
    if (job == 0)
        throw jobFailed(name);

    const QByteArray bytes = text.toUtf8();
    // The steps stop at the first failure; empty text skips the write, so an empty job is still
    // finished, and the final 1 marks this as the job's last document.
    const bool sent =
        cupsStartDocument(CUPS_HTTP_DEFAULT, dest.name, job, jobTitle.toUtf8().constData(),
                          CUPS_FORMAT_RAW, 1)
            == HTTP_STATUS_CONTINUE
        && (bytes.isEmpty()
            || cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size()))
                   == HTTP_STATUS_CONTINUE)
        && cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.name) == IPP_STATUS_OK;
    if (!sent) {
        // Built before the cancel so the message carries the error of the failed step rather than
        // of the cancel.
        const PrintError error = jobFailed(name);
        // A half-sent receipt must not come out of the printer later.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest.name, job, 0);
        throw error;
    }
}
