#pragma once

#include <QString>

#include <cups/cups.h>

#include <algorithm>
#include <vector>

// A job a CUPS queue of the tests' print server took, finished or not.
struct QueueJob {
    int id;
    QString title;
};

// Every job the queue took that is still in its history, oldest first.
inline std::vector<QueueJob> queueJobs(const QString &queue)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs(&jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<QueueJob> taken;
    for (int i = 0; i < count; ++i)
        taken.push_back({jobs[i].id, QString::fromUtf8(jobs[i].title)});
    cupsFreeJobs(count, jobs);
    std::sort(taken.begin(), taken.end(),
              [](const QueueJob &a, const QueueJob &b) { return a.id < b.id; });
    return taken;
}

// A job template attribute the job was sent with ("copies", "media"), as text; empty when the
// job has none.
inline QString jobAttribute(int id, const char *name)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 name);
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString value;
    if (ipp_attribute_t *attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
        char text[256];
        ippAttributeString(attribute, text, sizeof text);
        value = QString::fromUtf8(text);
    }
    ippDelete(response);
    return value;
}
