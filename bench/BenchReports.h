#pragma once

// The time of a built-in report: read and laid out in pages three times, the median counts.
#include "platform/report/BuiltInReport.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace insa::bench {

// The median time in seconds of making the definition's report with the parameters and laying
// out its pages; `pages` gets the page count. The right check is the session's: the bench
// measures the reading and the layout.
inline double reportMedian(db::Connection &c, const report::BuiltInRegistry &registry, const QString &definition,
    const QString &params, int &pages)
{
    const report::BuiltInReport *r = registry.find(definition);
    const QStringList values = report::parseParameterString(params).value_or(QStringList());
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        report::BuiltInResult made = r->build(c, values);
        pages = made.report ? made.report->prepare() : 0;
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

} // namespace insa::bench
